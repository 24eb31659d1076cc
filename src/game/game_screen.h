// The game screen: drawn whole once per run, and again whenever another
// screen has covered it.
#pragma once

#include "game/game.h"

namespace tovrak {

// The whole screen without the game's values: scoreboard frame and labels,
// inning marks, field, legend, title panel, empty banner area, command menu.
void DrawGameScreen(Game& game);

// DrawGameScreen, then every current value: both line scores up to the
// current inning, totals, hits, outs, runners, the won/lost tally and the game
// number. The next turn keeps its batter (sameBatter); the batter line,
// banners and prompts are not redrawn.
void RedrawGame(Game& game);

}  // namespace tovrak
