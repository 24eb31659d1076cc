// The bounded wait for a byte-range lock that record files and lock files
// share. The locks are open-file-description locks: they belong to one open
// of the file, so two opens in one process keep each other out as two nodes do.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace tovrak::platform {

enum class LockKind { kShared, kExclusive };

// Bytes `start` on; a `length` of 0 reaches to the end of the file, however long it grows.
struct ByteRange {
  int64_t start = 0;
  int64_t length = 0;
};

// Where a lock's failures are reported: the fault place and the file's name.
struct LockSite {
  int place = 0;
  std::string path;
};

// Locks `range` of `fd`, trying again every 50 ms on `clock` while another
// open holds a conflicting lock. Returns false when `waitMs` pass without the
// lock; any other failure is the errno's fault at `site`.
bool WaitForLock(Clock& clock, int64_t waitMs, int fd, LockKind kind, ByteRange range, const LockSite& site);

// Lets go of a lock taken on `range` of `fd`.
void Unlock(int fd, ByteRange range);

// `clock`, or the system clock when it is null.
Clock& ClockOrSystem(Clock* clock);

}  // namespace tovrak::platform
