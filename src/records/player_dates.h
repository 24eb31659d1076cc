// Today's date as the player file keeps it, from the run's clock.
#pragma once

#include <string>

#include "door/run_state.h"

namespace tovrak {

// Today as the player file keeps it: mm-dd-yy, and the month alone (mm).
std::string TodayOnDate(const RunState& run);
std::string MonthText(const RunState& run);

}  // namespace tovrak
