// Whether the door waits for the caller's key: blocked in poll() with the
// caller's line (its standard input, or the socket it inherited) first among
// the descriptors, which only the input loop does. A key typed then is read by that prompt; a key typed
// earlier may be thrown away by the flush before it.
#pragma once

#include "pty_runner.h"

#include <chrono>
#include <functional>
#include <sys/types.h>
#include <unistd.h>

namespace tovrak::e2e {

bool DoorWaitsForKey(pid_t door, int line_fd = STDIN_FILENO);

// Whether the door has ended (it is not reaped here).
bool Ended(pid_t door);

enum class DoorState { kWaitsForKey, kEnded, kGuard };

// Follows the runner's door until it waits for a key with `shown()` holding,
// ends, or `deadline` passes; `take()` feeds the test's screens with what came
// and runs after every read. All the door wrote before it began to wait (or
// ended) has been taken when this returns.
DoorState AwaitKeyWait(PtyRunner& runner, const std::function<void()>& take, const std::function<bool()>& shown,
                       std::chrono::steady_clock::time_point deadline);

}  // namespace tovrak::e2e
