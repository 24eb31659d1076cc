// How a run ends, raised here and nowhere else. RunEnded unwinds to main
// (destructors restore the terminal) and becomes the process's exit code.
// LeaveRequested unwinds to the main flow, which takes the way out (the
// players' table, the bulletins, the usage log) and then ends the run.
#pragma once

namespace tovrak {

struct RunEnded {
  int exitCode = 0;
};

struct LeaveRequested {};

// Ends the run with `exitCode`: ExitDoor, ShowError and the start-up's
// refusals all end here.
[[noreturn]] void EndRun(int exitCode);

// Asks the main flow for the way out: a key read with no key in time, the
// day's limit, the run's minutes, the caller's "no more games".
[[noreturn]] void RequestLeave();

}  // namespace tovrak
