// The plays of a roll: where the runners go, and the outs, runs and hits
// they count. Each changes the state and returns what happened; nothing is
// drawn (the play's view does that).
#pragma once

#include "game/game_state.h"
#include "game/play_result.h"
#include "game/random.h"

namespace tovrak {

// Hits: every runner and the batter advance by the bases of the hit; a
// runner who passes home scores.
PlayResult PlaySingle(GameState& state);
PlayResult PlayDouble(GameState& state);
PlayResult PlayTriple(GameState& state);
PlayResult PlayHomeRun(GameState& state);

// The batter to first; only forced runners move. Not a hit.
PlayResult PlayWalk(GameState& state);
PlayResult PlayStrikeOut(GameState& state);

// Draws state.fieldRoll, then plays the first matching row of the
// ground-ball table: double play, runners move up, runners holding, or
// simply the batter out.
PlayResult PlayGroundBall(GameState& state, RandomGenerator& random);
// Draws state.fieldRoll: a sacrifice fly, runners holding, or the batter out.
PlayResult PlayFlyBall(GameState& state, RandomGenerator& random);

// The play of state.outcome (see the dice table); kNone plays nothing.
PlayResult PlayOutcome(GameState& state, RandomGenerator& random);

// state.fieldRoll = 1, 2 or 3, each equally likely.
void DrawFieldRoll(GameState& state, RandomGenerator& random);

}  // namespace tovrak
