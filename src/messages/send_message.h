// Writing a message: a new one to a player found by name, or a reply to the
// message just read.
#pragma once

#include "platform/files/record_file.h"
#include "door/session.h"
#include "door/game_options.h"
#include "door/key_reader.h"
#include "messages/message_visit.h"

namespace tovrak {

// Asks for the recipient (unless replying), the subject and the text, and
// saves the message when the caller chooses to. A reply is saved through
// `openFile` (the file being read) and ends the visit's reply mode; a new
// message opens the message file itself.
void SendMessage(Session& session, KeyReader& keys, const GameOptions& options, MessageVisit& visit,
                 platform::RecordFile* openFile = nullptr);

}  // namespace tovrak
