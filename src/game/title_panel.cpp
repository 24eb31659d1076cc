#include "game/title_panel.h"

#include <string>

#include "screen/display_text.h"
#include "game/format_right.h"

namespace tovrak {

void ShowGameNo(Game& game) { ShowRight(game.door.out, game.player.currentTodayGames, {8, 61, 2, 15}); }

void ShowMinutesLeft(Game& game, int minutes) { ShowRight(game.door.out, minutes, {8, 73, 2, 15}); }

void ShowWonLost(Game& game) {
  ShowRight(game.door.out, game.player.currentWon, {11, 64, 3, 15});
  ShowRight(game.door.out, game.player.currentLost, {11, 71, 3, 15});
  std::string pct = game.player.currentPct;
  if (!pct.empty() && pct[0] == '0') pct[0] = ' ';
  DisplayText(game.door.out, pct, {.fg = 15, .row = 11, .col = 76});
}

}  // namespace tovrak
