// The sysop's status rows and the time values behind them.
#pragma once

#include "door/door.h"

namespace tovrak {

// Recomputes nowMinute, minutesUsed, minutesOnCall and minutesRemaining from
// the clock.
void ComputeMinutes(Run& run);

// ComputeMinutes, and the status rows drawn when the local display is on.
void StatusLine(Door& door);

}  // namespace tovrak
