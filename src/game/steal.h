// The steal: a runner tries for the next base; one try in five succeeds.
#pragma once

#include "game/game.h"
#include "game/key_source.h"
#include "game/read_key.h"

namespace tovrak {

// The steals on offer: choice 1 (second base) when 1st is occupied and 2nd
// empty, 2 (third) when 2nd is occupied and 3rd empty, 3 (home) when 3rd is
// occupied. Bit c is set for each offered choice c.
int OfferedSteals(const GameState& state);

// Shows the steal menu and plays the choice read from `readKey`; a key that is
// not an offered choice leaves the menu on screen and changes nothing. Does
// nothing without a runner. Returns to the turn loop in any case, which ends
// the half-inning at 3 outs.
void StealBase(Game& game, const KeySource& readKey = ReadKey);

}  // namespace tovrak
