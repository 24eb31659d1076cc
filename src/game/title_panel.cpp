/*
 * Writes the title panel's numbers with ShowRight into fields given as row, column, width and
 * colour, each keeping its right edge as it grows. The win percentage follows as text.
 */
#include "game/title_panel.h"

#include <string>

#include "core/format_win_pct.h"
#include "screen/display_text.h"
#include "game/show_right.h"

namespace tovrak {

void ShowGameNo(Output& out, const CurrentPlayer& player) { ShowRight(out, player.currentTodayGames, {8, 61, 2, 15}); }

void ShowMinutesLeft(Output& out, int minutes) { ShowRight(out, minutes, {8, 73, 2, 15}); }

void ShowWonLost(Output& out, const CurrentPlayer& player) {
  ShowRight(out, player.currentWon, {11, 64, 3, 15});
  ShowRight(out, player.currentLost, {11, 71, 3, 15});
  DisplayText(out, ShownWinPct(player.currentPct), {.fg = 15, .row = 11, .col = 76});
}

}  // namespace tovrak
