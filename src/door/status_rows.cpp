/*
 * Helpers that write cells straight onto the console's virtual screen for rows 24 and 25. A draw
 * starts with OpenStatusRows, which hides the cursor, widens the window to 25 rows and blanks both
 * rows. PutCells then places each text. CloseStatusRows narrows the window to rows 1 to 23 again,
 * restores the cursor and refreshes the sysop's terminal. ClockTime formats the wall clock for
 * these rows.
 */
#include "door/status_rows.h"

#include <cstdio>
#include <string>

namespace tovrak {

namespace {
constexpr uint8_t kTextAttr = 0x0F;
}

int OpenStatusRows(Output& out, int nodeNumber) {
  platform::VirtualScreen& screen = out.console.Screen();
  screen.SetCursorVisible(false);
  screen.SetWindow(1, 25);
  for (int row = 24; row <= 25; ++row) {
    for (int col = 1; col <= platform::VirtualScreen::kCols; ++col) screen.Set(row, col, {' ', kStatusAttr});
  }
  // The node number fills two cells when below 10, so the next text starts at column 3 for both
  // node 3 and node 12.
  return PutCells(out, 24, 1, std::to_string(nodeNumber) + (nodeNumber < 10 ? " " : ""), kNodeAttr);
}

int PutCells(Output& out, int row, int col, std::string_view text, uint8_t attr) {
  platform::VirtualScreen& screen = out.console.Screen();
  for (const char ch : text) {
    // Text past column 80 is dropped, so the returned column is never above 81.
    if (col > platform::VirtualScreen::kCols) break;
    screen.Set(row, col++, {static_cast<uint8_t>(ch), attr});
  }
  return col;
}

void CloseStatusRows(Output& out) {
  platform::VirtualScreen& screen = out.console.Screen();
  screen.SetWindow(1, 23);
  screen.SetAttr(kTextAttr);
  screen.MoveCursor(out.CurRow, out.CurCol);
  screen.SetCursorVisible(true);
  out.console.Refresh();
}

std::string ClockTime(const RunState& run) {
  const platform::WallTime now = run.clock.Now();
  char text[8];
  // The modulo keeps each field to two digits, so "hh:mm" plus its terminator fits the buffer.
  std::snprintf(text, sizeof text, "%02d:%02d", now.hour % 100, now.minute % 100);
  return text;
}

}  // namespace tovrak
