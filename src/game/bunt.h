// The bunt: a sacrifice that moves the runners up, or a squeeze that brings
// the runner home from third.
#pragma once

#include "game/game_state.h"
#include "game/play_result.h"
#include "game/random.h"

namespace tovrak {

// True when a bunt may be tried: fewer than 2 outs and a runner on base.
bool BuntAllowed(const GameState& state);
// The sacrifice is offered unless runners are on 2nd and 3rd, or on 3rd with 1st empty.
bool SacrificeOffered(const GameState& state);

enum class BuntChoice { kNone, kSacrifice, kSqueeze };

// Plays the choice. The batter is out in any bunt tried. A sacrifice that is
// not offered, or a squeeze without a runner on third, changes nothing and
// draws nothing; otherwise state.playRoll is drawn (1 to 3; 2 succeeds).
PlayResult PlayBunt(GameState& state, RandomGenerator& random, BuntChoice choice);

}  // namespace tovrak
