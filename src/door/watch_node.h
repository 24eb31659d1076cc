// The door's watch socket: opened once the node is known when the sysop has
// set TOVRAK_WATCH_DIR, and served from the input wait so that `tovrak watch`
// can list the node or attach as its console.
#pragma once

#include <poll.h>

#include "door/door.h"

namespace tovrak {

// Listens on the node's socket in TOVRAK_WATCH_DIR (peers checked against
// TOVRAK_WATCH_GROUP); a socket that cannot be had is noted in the sysop's log
// and the door runs without one.
void OpenWatchNode(Door& door);

// The watch socket's descriptor for the input wait, when there is one: true
// when `fd` was filled.
bool WatchWaitFd(const Input& in, pollfd& fd);

// Answers what has come on the watch socket.
void ServeWatchers(Door& door);

}  // namespace tovrak
