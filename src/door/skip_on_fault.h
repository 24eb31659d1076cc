// A step on the way out of a run that must not stop it (the usage log, the
// league file, a bulletin): its fault is named in TOVRAK.LOG and the run goes
// on to write the drop file back and end as it would have.
#pragma once

#include <functional>
#include <string>

#include "door/run_state.h"

namespace tovrak {

// Runs `step`; a fault it throws becomes the line "<what> not written: <fault>".
void SkipOnFault(const RunState& run, const std::string& what, const std::function<void()>& step);

}  // namespace tovrak
