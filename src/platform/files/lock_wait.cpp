#include "platform/files/lock_wait.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "platform/fault.h"

namespace tovrak::platform {

namespace {

constexpr int64_t kRetryMs = 50;

bool SetLock(int fd, short type, ByteRange range) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = range.start;
  lock.l_len = range.length;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// True when granted, false while another open holds the range.
bool TryLock(int fd, short type, ByteRange range, const LockSite& site) {
  while (!SetLock(fd, type, range)) {
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) ThrowErrno(errno, site.place, site.path);
    return false;
  }
  return true;
}

}  // namespace

bool WaitForLock(Clock& clock, int64_t waitMs, int fd, LockKind kind, ByteRange range, const LockSite& site) {
  const short type = kind == LockKind::kShared ? F_RDLCK : F_WRLCK;
  const int64_t deadline = clock.MonotonicMs() + waitMs;
  while (!TryLock(fd, type, range, site)) {
    const int64_t left = deadline - clock.MonotonicMs();
    if (left <= 0) return false;
    // A pause on no descriptor: unlike SleepMs, a hang-up does not cut every
    // later pause short, so the wait never spins.
    clock.Poll(nullptr, 0, static_cast<int>(std::min(left, kRetryMs)));
  }
  return true;
}

void Unlock(int fd, ByteRange range) { SetLock(fd, F_UNLCK, range); }

Clock& ClockOrSystem(Clock* clock) {
  static SystemClock system;
  return clock != nullptr ? *clock : system;
}

}  // namespace tovrak::platform
