// The sysop's status rows and the time values behind them.
#pragma once

#include "door/session.h"

namespace tovrak {

// Sets nowMinute, minutesUsed, minutesOnCall and minutesRemaining from the
// run's clock, for the status line and the drop file written back.
void ComputeMinutes(RunState& run);

// ComputeMinutes, and the status rows drawn when the local display is on.
void StatusLine(Session& session);

}  // namespace tovrak
