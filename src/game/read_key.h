#pragma once

#include <string>

#include "game/game.h"

namespace tovrak {

// The read every prompt of the game uses: pending input is discarded, then at
// most readMaxLen characters (one key at a key prompt) are read with the
// keyboard time-out; the answer comes back in upper case, "" for ENTER. No key
// in time leaves the door.
std::string ReadKey(Game& game);

}  // namespace tovrak
