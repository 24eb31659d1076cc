// Writing a message: a new one to a player found by name, or a reply to the
// message just read.
#pragma once

#include "door/key_reader.h"
#include "door/session.h"
#include "formats/config/game_options.h"
#include "messages/message_visit.h"
#include "platform/files/record_file.h"
#include "screen/output.h"

namespace tovrak {

// Asks for the recipient (unless replying), the subject and the text, and
// saves the message when the caller chooses to. A reply is saved through
// `openFile` (the file being read) and ends the visit's reply mode; a new
// message opens the message file itself.
void SendMessage(Session& session, KeyReader& keys, const GameOptions& options, MessageVisit& visit,
                 platform::RecordFile* openFile = nullptr);

// The field an input is typed into, drawn before the input starts.
// Shows `count` copies of character `charCode` (254, a small square, when 0
// is given) from `row`, `column` in `colour`, then puts the cursor back at
// the start of the field.
void DrawInputField(Output& out, int charCode, int count, int row, int column, int colour);

}  // namespace tovrak
