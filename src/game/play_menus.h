// The bunt and steal menus in the play-banner area.
#pragma once

#include "game/game_state.h"
#include "screen/output.h"

namespace tovrak {

// "1-Sacrifice" and "2-Squeeze", each numbered only when it is offered.
void ShowBuntMenu(Output& out, const GameState& state);
// The three steals, each numbered only when it is offered.
void ShowStealMenu(Output& out, const GameState& state);

}  // namespace tovrak
