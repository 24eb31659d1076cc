// What the sysop's terminal shows, read from the test's emulator of it.
#pragma once

#include "term_emulator.h"

#include <cstdlib>
#include <string>

namespace tovrak::e2e {

// Rows 1 to 23: what the door's virtual screen holds there is what the
// caller's terminal shows.
inline std::string TextRows(const TermEmulator& screen) {
  std::string rows;
  for (int row = 1; row <= 23; ++row) rows += screen.Row(row) + "\n";
  return rows;
}

inline bool TextRowsEmpty(const TermEmulator& screen) {
  for (int row = 1; row <= 23; ++row) {
    if (screen.Row(row) != std::string(80, ' ')) return false;
  }
  return true;
}

// The caller's minutes left on the sysop's status row.
inline int MinutesLeft(const TermEmulator& screen) { return std::atoi(screen.Text(25, 70, 4).c_str()); }

}  // namespace tovrak::e2e
