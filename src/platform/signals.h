// Hang-up and termination signals become the carrier-loss event; a broken
// pipe never kills the door. The flag set by the handlers is the one piece of
// process-wide state: a signal handler can reach nothing else.
#pragma once

namespace tovrak::platform {

// Installs the handlers: SIGPIPE ignored, SIGHUP, SIGTERM and SIGQUIT (and
// SIGINT) recorded as a hang-up, so that each ends the run with the drop file
// written back. Interrupted system calls are not restarted, so waits
// return at once.
void InstallSignalHandlers();

// True once a hang-up or termination signal has arrived.
bool HangupSignalled();

// For tests: forget a recorded hang-up / record one.
void ClearHangupForTest();
void RaiseHangupForTest();

}  // namespace tovrak::platform
