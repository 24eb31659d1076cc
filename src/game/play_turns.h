// The caller's bunt and steal: the menu, the key, the rule, then its view.
#pragma once

#include "game/game.h"
#include "game/play_view.h"

namespace tovrak {

// The game's screen for a play's view: the door's output, pausing 2 seconds.
PlayScreen PlayScreenOf(Session& session);

// Shows the bunt menu and plays the choice read from `readKey` (see
// BuntChoiceOf); a key that is no choice shows the menu again. Does nothing
// when no bunt is allowed. Returns to the turn loop in any case, which ends
// the half-inning at 3 outs.
void Bunt(Game& game, const KeySource& readKey = ReadKey);

// Shows the steal menu and plays the choice read from `readKey`; a key that is
// not an offered choice leaves the menu on screen and changes nothing. Does
// nothing without a runner. Returns to the turn loop in any case, which ends
// the half-inning at 3 outs.
void StealBase(Game& game, const KeySource& readKey = ReadKey);

}  // namespace tovrak
