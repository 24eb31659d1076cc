// Messages between the door's players.
#pragma once

#include "door/key_reader.h"
#include "door/session.h"
#include "formats/config/game_options.h"
#include "messages/message_visit.h"

namespace tovrak {

// Counts the messages waiting for the caller (the first game of a run).
int CountWaitingMessages(Output& out, RunState& run, const GameOptions& options);
// The message center screen, from the "M" key, with `waitingCount` messages
// waiting; a new message's recipient is found by `findRecipient`. Returns the
// messages still waiting: each one read counts off, never below 0.
int RunMessageCenter(Session& session, KeyReader& keys, const GameOptions& options, int waitingCount,
                     const RecipientFinder& findRecipient);

}  // namespace tovrak
