// The steal: a runner tries for the next base; one try in five succeeds.
#pragma once

#include "game/game_state.h"
#include "game/play_result.h"
#include "game/random.h"

namespace tovrak {

// The steals on offer: choice 1 (second base) when 1st is occupied and 2nd
// empty, 2 (third) when 2nd is occupied and 3rd empty, 3 (home) when 3rd is
// occupied. Bit c is set for each offered choice c.
int OfferedSteals(const GameState& state);

// Plays steal `choice`: state.playRoll is drawn (1 to 5) and the runner makes
// it when it equals the choice, else he is out. A choice that is not on
// offer changes nothing, draws nothing and returns Play::kNothing.
PlayResult PlaySteal(GameState& state, RandomGenerator& random, int choice);

}  // namespace tovrak
