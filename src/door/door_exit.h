// Ending the run. ExitDoor, ShowError, CarrierLost and LeaveDoor never return:
// they throw DoorExit, which unwinds to main (destructors restore the
// terminal) and becomes the process's exit code.
#pragma once

namespace tovrak {

struct DoorExit {
  int exitCode = 0;
};

}  // namespace tovrak
