// The game screen: drawn whole once per run, and again whenever another
// screen has covered it.
#pragma once

#include "core/current_player.h"
#include "game/game.h"
#include "screen/output.h"

namespace tovrak {

// The whole screen without the game's values: scoreboard frame and labels,
// inning marks, field, legend, title panel, empty banner area, command menu.
void DrawGameScreen(Game& game);

// DrawGameScreen, then every current value: both line scores up to the
// current inning, totals, hits, outs, runners, the won/lost tally and the game
// number. The next turn keeps its batter (sameBatter); the batter line,
// banners and prompts are not redrawn.
void RedrawGame(Game& game);

// The values of the title panel at the top right of the game screen: the
// game number of the day, the minutes left and the won/lost tally.
void ShowGameNo(Output& out, const CurrentPlayer& player);
void ShowMinutesLeft(Output& out, int minutes);
// Won, lost and the percentage; a percentage of "0.000" shows as " .000".
void ShowWonLost(Output& out, const CurrentPlayer& player);

}  // namespace tovrak
