// This BBS's own standing records in the door's league file (the working
// directory's TOVRAK.ISC): what a member exports and a hub whose BBS plays
// takes into the league.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace tovrak::exchange {

// The records from record 2 on whose BBS is `bbsName` (as the door compares
// it), read under the door's lock of the file; nothing when there is no
// TOVRAK.ISC yet.
std::optional<std::vector<std::string>> OwnStandings(platform::Clock& clock, const std::string& bbsName);

}  // namespace tovrak::exchange
