// The table of all players, loaded from the player file and sorted by
// winning percentage: what the top-players lists and the Hall of Fame show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/short_text.h"

namespace tovrak {

// One player as the lists show him, held in place: a table of 100,000
// players takes under 7 MB.
struct PlayerTableEntry {
  bool excluded = true;  // the record is the door's own (named TOVRAK): nothing to list
  ShortText<30> name;    // 30 characters as stored
  int won = 0;
  int lost = 0;
  ShortText<15> pct;     // the winning percentage, a leading "0" shown as a blank
  ShortText<8> lastOn;   // mm-dd-yy
};

// Entry i (from 0) was loaded from record i + 1, until sorted.
struct PlayerTable {
  std::vector<PlayerTableEntry> entries;
};

// Descending by the percentage text compared character by character; equal
// texts keep their order, and excluded entries (no text) go last. Sorted in
// place: no second table.
void SortPlayerTable(PlayerTable& table);

// A percentage as the lists show it: five characters, the second ".", a
// leading "0" as a blank (" .500", "1.000", " .000").
std::string ListPct(std::string_view pct);

}  // namespace tovrak
