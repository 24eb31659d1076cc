// The clock operations of the framework: the run's clock and minutes, waits,
// and the sysop's last key.
#pragma once

#include <cstdint>
#include <string>

#include "door/door.h"

namespace tovrak {

// hours * 3600 + minutes * 60 + seconds of the system clock.
int32_t SecondsOfDay(const Run& run);
// Notes the start of the run: doorStartMinute, doorStartSecond and the
// monotonic start from which the run's minutes are measured.
void MarkDoorStart(Run& run);
// The current minute of the day, counted on from the start of the run so that
// it goes on past 1439 after midnight.
int CurrentRunMinute(const Run& run);
// Whole seconds on the monotonic clock: the base of every idle and time-out
// measurement, unaffected by midnight.
int64_t MonotonicSeconds(const Run& run);
// Waits `seconds` whole seconds (0 returns at once). A hang-up during the wait
// ends the run through CarrierLost.
void Delay(Door& door, int seconds);
// Sets the last key code: first byte plus 256 times the second (missing bytes count 0).
void KeyCode(Input& in, const std::string& key);

}  // namespace tovrak
