// The sysop's status rows and the time values behind them.
#pragma once

#include "door/door.h"

namespace tovrak {

// Recomputes nowMinute, minutesUsed, minutesOnCall and minutesRemaining, and
// draws the status rows when the local display is on.
void StatusLine(Door& door);

}  // namespace tovrak
