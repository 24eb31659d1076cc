#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"

namespace tovrak {

// The read every prompt of the game uses: pending input is discarded, then at
// most readMaxLen characters (one key at a key prompt) are read with the
// keyboard time-out; the answer comes back in upper case, "" for ENTER. No key
// in time leaves the door.
std::string ReadKey(Game& game);

// The wait of every read once the caller has typed a message.
inline constexpr int32_t kLongestKeyWaitSeconds = 299;

// How long the game's reads wait for a key: InactivityMinutes, or the
// longest wait once a message has been typed.
int32_t KeyWaitSeconds(const Game& game);

}  // namespace tovrak
