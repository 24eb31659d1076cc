#include "platform/window_signal.h"

#include <signal.h>

namespace tovrak::platform {

namespace {

// Set by the handler, taken by the console between its frames.
volatile sig_atomic_t windowChanged = 0;
bool installed = false;

extern "C" void RecordWindowChange(int) { windowChanged = 1; }

}  // namespace

void WatchWindowChanges() {
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = RecordWindowChange;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
}

bool TakeWindowChange() {
  if (windowChanged == 0) return false;
  windowChanged = 0;
  return true;
}

}  // namespace tovrak::platform
