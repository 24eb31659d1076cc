// The command menu at the right of the game screen (rows 15 to 23): its lines,
// and the key letters inside their brackets, shown while a command may be
// given and cleared while it is carried out.
#pragma once

#include "game/game.h"

namespace tovrak {

// The menu lines; the message-center line only when that option is on, and
// it says when messages are waiting.
void ShowCommandMenu(Game& game);
// The keys; bunt and steal only while they are allowed.
void ShowCommandKeys(Game& game);
void ClearCommandKeys(Game& game);

}  // namespace tovrak
