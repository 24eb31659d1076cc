// Reading the messages that wait for the caller, one screen each, with the
// choice to reply.
#pragma once

#include "door/key_reader.h"
#include "door/session.h"
#include "formats/config/game_options.h"
#include "messages/message_visit.h"

namespace tovrak {

// Shows each waiting message in file order and marks it read (whether or not
// the caller replies, and before the reply is written, so a reply may reuse
// its slot). Returns how many it showed.
int ReadMessages(Session& session, KeyReader& keys, const GameOptions& options, MessageVisit& visit);

}  // namespace tovrak
