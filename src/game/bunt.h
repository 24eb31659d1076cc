// The bunt: a sacrifice that moves the runners up, or a squeeze that brings
// the runner home from third.
#pragma once

#include "game/game.h"
#include "game/key_source.h"
#include "game/read_key.h"

namespace tovrak {

// True when a bunt may be tried: fewer than 2 outs and a runner on base.
bool BuntAllowed(const GameState& state);
// The sacrifice is offered unless runners are on 2nd and 3rd, or on 3rd with 1st empty.
bool SacrificeOffered(const GameState& state);

// Shows the bunt menu and plays the choice read from `readKey`: "1" the
// sacrifice, "2" the squeeze, ENTER nothing; any other key shows the menu
// again. Does nothing when no bunt is allowed. Returns to the turn loop in any
// case, which ends the half-inning at 3 outs.
void Bunt(Game& game, const KeySource& readKey = ReadKey);

}  // namespace tovrak
