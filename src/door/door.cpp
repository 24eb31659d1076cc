/*
 * Run is built first so that Output can bind its ANSI and colour switches; every screen clear then
 * redraws the status line.
 */
#include "door/door.h"

#include "door/status_line.h"

namespace tovrak {

Door::Door(platform::Clock& clockRef, platform::Console& consoleRef, platform::SerialPort& serialRef)
    : run(clockRef), out(consoleRef, serialRef, run.info.ansiOn, run.info.colourOn), in(consoleRef, serialRef) {
  out.afterClear = [this] { StatusLine(*this); };
}

}  // namespace tovrak
