#include "door/run_clock.h"

namespace tovrak {

void RunClock::MarkStart() {
  startSecondOfDay_ = SecondsOfDay();
  startMonotonicMs_ = clock_.MonotonicMs();
}

int32_t RunClock::SecondsOfDay() const {
  const platform::WallTime now = clock_.Now();
  return now.hour * 3600 + now.minute * 60 + now.second;
}

int64_t RunClock::MonotonicSeconds() const { return clock_.MonotonicMs() / 1000; }

// Measured on the monotonic clock from the start, so it stays right across
// midnight and a change of the wall clock.
int RunClock::CurrentMinute() const {
  const int64_t elapsedSeconds = (clock_.MonotonicMs() - startMonotonicMs_) / 1000;
  return static_cast<int>((startSecondOfDay_ + elapsedSeconds) / 60);
}

int RunClock::MinutesLeft() const {
  const int left = caller_.minutesGranted - caller_.sysopTimeAdjust - MinutesUsed();
  return left < 1 ? 0 : left;
}

}  // namespace tovrak
