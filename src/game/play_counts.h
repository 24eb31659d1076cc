// The counts that plays change: runs and outs.
#pragma once

#include "game/game_state.h"
#include "game/play_result.h"

namespace tovrak {

// A run for the caller in the current inning and the game, counted in `result` too.
void ScoreRun(GameState& state, PlayResult& result);
// `count` more outs, counted in `result` too.
void AddOut(GameState& state, PlayResult& result, int count);

}  // namespace tovrak
