// The reads and the caller-facing names of the message center.
#pragma once

#include <string>

#include "game/game.h"

namespace tovrak {

// One key, with readMaxLen back at 1 first.
std::string ReadOneKey(Game& game);
// A text of at most `maxLen` characters echoed in `colour`: in capitals, or
// as typed when `keepCase`. readMaxLen is 1 again afterwards.
std::string ReadText(Game& game, int maxLen, int colour, bool keepCase = false);
// The caller's name as messages are addressed to it, and the local BBS.
std::string CallerName(const Game& game);
std::string LocalBbs(const Game& game);

}  // namespace tovrak
