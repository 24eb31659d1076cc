// Finding a message's recipient among the league's players, on any BBS.
#pragma once

#include <optional>
#include <string>

#include "door/session.h"
#include "door/key_reader.h"
#include "messages/message_visit.h"

namespace tovrak {

// Offers each league player whom `toName` names (in capitals, trailing
// blanks ignored; TypedNameFits) in file order until the caller accepts one;
// returns that player's name as stored and his BBS, or nothing when none is
// accepted or the league file is not there.
std::optional<Recipient> ChooseLeagueRecipient(Session& session, KeyReader& keys, const std::string& toName);

}  // namespace tovrak
