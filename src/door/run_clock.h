// The run's own time: when the door started, on the wall clock and on the
// monotonic clock, and what follows from it whenever it is asked: the minute
// of the day (counted on past midnight), the minutes used and the caller's
// minutes left. Drawing the status line only shows these.
#pragma once

#include <cstdint>

#include "core/caller_info.h"
#include "platform/clock.h"

namespace tovrak {

class RunClock {
 public:
  // The minutes left follow the caller's `minutesGranted` and `sysopTimeAdjust`.
  RunClock(platform::Clock& clock, const CallerInfo& caller) : clock_(clock), caller_(caller) {}

  // The run starts now: its minutes are counted from here.
  void MarkStart();
  // hours * 3600 + minutes * 60 + seconds of the wall clock.
  int32_t SecondsOfDay() const;
  // Whole seconds on the monotonic clock: the base of every idle and time-out
  // measurement, unaffected by midnight.
  int64_t MonotonicSeconds() const;
  // The minute of the day the run started, and the current one, which goes on
  // past 1439 after midnight.
  int StartMinute() const { return startSecondOfDay_ / 60; }
  int CurrentMinute() const;
  int MinutesUsed() const { return CurrentMinute() - StartMinute(); }
  // minutesGranted - sysopTimeAdjust - the minutes used; 0 when that is below 1.
  int MinutesLeft() const;

 private:
  platform::Clock& clock_;
  const CallerInfo& caller_;
  int32_t startSecondOfDay_ = 0;
  int64_t startMonotonicMs_ = 0;
};

}  // namespace tovrak
