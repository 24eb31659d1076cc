/*
 * Sorts the player table by percentage text, highest first with ties in their old order, and
 * shapes a stored percentage for the listing.
 */
#include "tovrak/records/player_table.h"

#include <algorithm>

namespace tovrak {

void SortPlayerTable(PlayerTable& table) {
  std::stable_sort(table.entries.begin(), table.entries.end(),
                   [](const PlayerTableEntry& a, const PlayerTableEntry& b) { return a.pct > b.pct; });
}

std::string ListPct(const std::string& pct) {
  std::string text = pct;
  text.resize(5, ' ');
  text[1] = '.';
  if (text[0] == '0') text[0] = ' ';
  return text;
}

}  // namespace tovrak
