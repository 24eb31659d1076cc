// The door's watch socket: opened once the node is known when the sysop has
// set TOVRAK_WATCH_DIR, and served from the input wait so that `tovrak watch`
// can list the node or attach as its console.
#pragma once

#include <poll.h>

#include <cstdint>

#include "door/session.h"

namespace tovrak {

// Listens on the node's socket in TOVRAK_WATCH_DIR (peers checked against
// TOVRAK_WATCH_GROUP); a socket that cannot be had is noted in the sysop's log
// and the door runs without one.
void OpenWatchNode(Session& session);

// What a wait of the door polls for the sysop's side besides the keyboard:
// the watch socket, and the console's terminal while it owes output. Fills
// up to two entries of `fds` and returns how many.
int SysopSideFds(const Input& in, pollfd* fds);

// Answers what has come on the watch socket.
void ServeWatchers(Session& session);

// Sleeps `ms` (less when a hang-up comes), giving the sysop's terminal what
// it is owed and answering the watch socket meanwhile.
void PauseServingSysop(Session& session, int64_t ms);

}  // namespace tovrak
