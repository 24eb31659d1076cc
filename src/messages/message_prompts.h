// The reads and the caller-facing names of the message center.
#pragma once

#include <string>

#include "door/key_reader.h"
#include "door/session.h"
#include "formats/config/game_options.h"

namespace tovrak {

// One key.
std::string ReadOneKey(Session& session, KeyReader& keys);
// A text of at most `maxLen` characters echoed in `colour`: in capitals, or
// as typed when `keepCase`.
std::string ReadText(Session& session, KeyReader& keys, int maxLen, int colour, bool keepCase = false);
// The caller's name as messages are addressed to it, and the local BBS.
std::string CallerName(const GameOptions& options);
std::string LocalBbs(const RunState& run);

}  // namespace tovrak
