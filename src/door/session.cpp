/*
 * Builds one session's run, output and input, and answers the output path's events.
 */
#include "door/session.h"

#include "door/carrier_watch.h"
#include "door/status_line.h"

namespace tovrak {

// Members start in declaration order, so `run` exists before `out` binds to `run.info`'s terminal
// switches.
Session::Session(platform::Clock& clockRef, platform::Console& consoleRef, platform::SerialPort& serialRef)
    : run(clockRef), out(consoleRef, serialRef, run.info.ansiOn, run.info.colourOn, *this), in(consoleRef, serialRef) {}

void Session::ScreenCleared() { StatusLine(*this); }

void Session::CallerGone() { CarrierLost(*this); }

}  // namespace tovrak
