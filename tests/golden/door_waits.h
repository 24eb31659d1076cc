// Whether the door waits for the caller's key: blocked in poll() with the
// caller's line (its standard input) first among the descriptors, which only
// the input loop does. A key typed then is read by that prompt; a key typed
// earlier may be thrown away by the flush before it.
#pragma once

#include <sys/types.h>

#include <string>

namespace tovrak::golden {

// `started` is the process the test started: the door, or faketime with the door as its child.
bool DoorWaitsForKey(pid_t started);

// Whether the started process has ended (it is not reaped here).
bool Ended(pid_t started);

// The door: `started` itself, or its child when `started` is faketime.
pid_t DoorPid(pid_t started);

// Makes this process the reaper of its orphaned descendants, so that a door
// whose faketime died of the hang-up can still be awaited.
void AdoptOrphans();

// Waits for the door, once orphaned by its faketime, to end and reaps it:
// how it ended ("the door exited with 0"), or why that is not known.
std::string AwaitOrphanedDoor(pid_t door);

}  // namespace tovrak::golden
