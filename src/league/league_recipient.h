// Finding a message's recipient among the league's players, on any BBS.
#pragma once

#include <optional>
#include <string>

#include "door/door.h"
#include "door/key_reader.h"

namespace tovrak {

// Offers each league player named `toName` (in capitals, trailing blanks
// ignored) in file order until the caller accepts one; returns that player's
// BBS, or nothing when none is accepted or the league file is not there.
std::optional<std::string> ChooseLeagueRecipient(Door& door, KeyReader& keys, const std::string& toName);

}  // namespace tovrak
