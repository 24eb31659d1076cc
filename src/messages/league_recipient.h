// Finding a message's recipient among the league's players, on any BBS.
#pragma once

#include <optional>
#include <string>

#include "game/game.h"

namespace tovrak {

// Offers each league player named `toName` (in capitals, trailing blanks
// ignored) in file order until the caller accepts one; returns that player's
// BBS, or nothing when none is accepted or the league file is not there.
std::optional<std::string> ChooseLeagueRecipient(Game& game, const std::string& toName);

}  // namespace tovrak
