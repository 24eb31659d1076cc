/*
 * Formats the current won-lost record as a winning fraction to three places.
 */
#include <cstdio>

#include "tovrak/records/player_records.h"

namespace tovrak {

void FormatWinPct(CurrentPlayer& player) {
  const int won = player.currentWon;
  const int lost = player.currentLost;
  if (won == 0) {
    player.currentPct = "0.000";
    return;
  }
  if (lost == 0) {
    player.currentPct = "1.000";
    return;
  }
  // Adding 0.0005 and then cutting rounds to three places: 2-1 gives 0.667167, printed "0.667167",
  // kept as " .667".
  const double p = static_cast<double>(won) / (won + lost) + 0.0005;
  if (p >= 1.0) {
    player.currentPct = "1.000";
    return;
  }
  // The fraction's digits, cut (not rounded again) to three places.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.6f", p);
  player.currentPct = std::string(" ") + std::string(digits + 1, 4);
}

}  // namespace tovrak
