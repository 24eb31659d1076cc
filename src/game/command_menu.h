// The command menu at the right of the game screen (rows 15 to 23): its lines,
// and the key letters inside their brackets, shown while a command may be
// given and cleared while it is carried out.
#pragma once

#include "game/game_state.h"
#include "screen/output.h"

namespace tovrak {

// The menu's last line: none while the message center is off, else whether
// messages are waiting for the caller.
enum class MessageItem { kNone, kCenter, kWaiting };
MessageItem MessageItemOf(bool messageCenter, int waitingCount);

// The menu lines, with the message-center line as `item` says.
void ShowCommandMenu(Output& out, MessageItem item);
// The keys; bunt and steal only while they are allowed.
void ShowCommandKeys(Output& out, const GameState& s, MessageItem item);
void ClearCommandKeys(Output& out);

}  // namespace tovrak
