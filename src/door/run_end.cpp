/*
 * Raises each end of a run as a thrown value that unwinds the stack.
 */
#include "door/run_end.h"

namespace tovrak {

void EndRun(int exitCode) { throw RunEnded{exitCode}; }

void RequestLeave() { throw LeaveRequested{}; }

}  // namespace tovrak
