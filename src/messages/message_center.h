// Messages between the door's players.
#pragma once

#include "game/game.h"

namespace tovrak {

// Counts the messages waiting for the caller (the first game of a run).
int CountWaitingMessages(Game& game);
// The message center screen, from the "M" key.
void RunMessageCenter(Game& game);

}  // namespace tovrak
