// The door's clock: the wall clock for what is shown, the monotonic clock for
// every span of time it measures, sleeping and waiting for input. Tests swap
// in FakeClock, which never really waits.
#pragma once

#include <poll.h>

#include <cstdint>

namespace tovrak::platform {

struct WallTime {
  int year = 1980;  // four digits
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Local date and time of day.
  virtual WallTime Now() const = 0;
  // Milliseconds on a clock that never jumps (midnight, daylight saving).
  virtual int64_t MonotonicMs() const = 0;
  // Sleeps up to `ms`; returns early when a hang-up or termination signal arrives.
  virtual void SleepMs(int64_t ms) = 0;
  // poll(2) on `fds` for at most `timeoutMs` (negative: no limit). Returns what
  // poll returns; an interrupted wait returns 0.
  virtual int Poll(pollfd* fds, int count, int timeoutMs) = 0;
};

// The system clock through the C library, so that libfaketime can move it.
class SystemClock : public Clock {
 public:
  WallTime Now() const override;
  int64_t MonotonicMs() const override;
  void SleepMs(int64_t ms) override;
  int Poll(pollfd* fds, int count, int timeoutMs) override;
};

// A clock that only moves when told to or when someone sleeps or waits on it.
class FakeClock : public Clock {
 public:
  explicit FakeClock(WallTime start = {2026, 3, 14, 13, 5, 9});
  WallTime Now() const override;
  int64_t MonotonicMs() const override { return monotonicMs_; }
  void SleepMs(int64_t ms) override;  // advances, and counts in SleptMs
  // Descriptors are polled without waiting; when none is ready the fake time
  // moves on by the timeout instead.
  int Poll(pollfd* fds, int count, int timeoutMs) override;

  void Advance(int64_t ms);
  void SetWallTime(WallTime t);
  int64_t SleptMs() const { return sleptMs_; }

 private:
  int64_t wallMs_;  // milliseconds since 1980-01-01 00:00 local
  int64_t monotonicMs_ = 1000000;
  int64_t sleptMs_ = 0;
};

}  // namespace tovrak::platform
