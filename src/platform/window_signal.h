// SIGWINCH: the door's controlling terminal changed its size. Only a console
// on that terminal hears of it; any other is asked its size now and then.
#pragma once

namespace tovrak::platform {

// Installs the handler (once; calls after the first do nothing). Interrupted
// system calls are restarted, so the signal disturbs no read or write.
void WatchWindowChanges();

// True once per signal received since the last call.
bool TakeWindowChange();

}  // namespace tovrak::platform
