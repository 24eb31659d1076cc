#pragma once

#include "door/run_state.h"

namespace tovrak {

// The caller record of a local run: the sysop at the console, no drop file,
// no caller line.
void SetLocalCaller(RunState& run);

}  // namespace tovrak
