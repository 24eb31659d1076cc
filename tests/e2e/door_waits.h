// Whether the door waits for the caller's key: blocked in poll() with the
// caller's line (its standard input) first among the descriptors, which only
// the input loop does. A key typed then is read by that prompt; a key typed
// earlier may be thrown away by the flush before it.
#pragma once

#include <sys/types.h>

namespace tovrak::e2e {

bool DoorWaitsForKey(pid_t door);

// Whether the door has ended (it is not reaped here).
bool Ended(pid_t door);

}  // namespace tovrak::e2e
