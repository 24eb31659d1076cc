#include "platform/signals.h"

#include <signal.h>

namespace tovrak::platform {

namespace {

// Set by the handler, read by the door between its waits. A handler can reach
// nothing but a flag of this type.
volatile sig_atomic_t hangupFlag = 0;

extern "C" void RecordHangup(int) { hangupFlag = 1; }

// Without SA_RESTART an interrupted poll or nanosleep returns at once with
// EINTR, so the door sees the hang-up without waiting out a time-out.
void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  Handle(SIGPIPE, SIG_IGN);
  Handle(SIGHUP, RecordHangup);
  Handle(SIGTERM, RecordHangup);
  Handle(SIGQUIT, RecordHangup);
  Handle(SIGINT, RecordHangup);
}

bool HangupSignalled() { return hangupFlag != 0; }

void ClearHangupForTest() { hangupFlag = 0; }

void RaiseHangupForTest() { hangupFlag = 1; }

}  // namespace tovrak::platform
