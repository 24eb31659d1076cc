#include "game/title_panel.h"

#include <string>

#include "screen/display_text.h"
#include "game/format_right.h"

namespace tovrak {

void ShowGameNo(Output& out, const CurrentPlayer& player) { ShowRight(out, player.currentTodayGames, {8, 61, 2, 15}); }

void ShowMinutesLeft(Output& out, int minutes) { ShowRight(out, minutes, {8, 73, 2, 15}); }

void ShowWonLost(Output& out, const CurrentPlayer& player) {
  ShowRight(out, player.currentWon, {11, 64, 3, 15});
  ShowRight(out, player.currentLost, {11, 71, 3, 15});
  std::string pct = player.currentPct;
  if (!pct.empty() && pct[0] == '0') pct[0] = ' ';
  DisplayText(out, pct, {.fg = 15, .row = 11, .col = 76});
}

}  // namespace tovrak
