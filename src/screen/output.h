// The output path of a door run: bytes to the caller's line and to the
// sysop's console, the cursor both screens share, and the caller's terminal
// switches. The door holds one and hands it to everything that draws.
#pragma once

#include <string_view>

#include "platform/console/console.h"
#include "platform/line/serial_port.h"
#include "screen/run_events.h"

namespace tovrak {

class Output {
 public:
  // The caller's two terminal switches are read where they are kept (the
  // caller's record), which start-up and the caller's colour choice change
  // while the door runs. `events` is the run that owns the output.
  Output(platform::Console& consoleRef, platform::SerialPort& lineRef, const bool& ansiOn, const bool& colourOn,
         RunEvents& eventsRef)
      : console(consoleRef), line(lineRef), events(eventsRef), ansiOn_(ansiOn), colourOn_(colourOn) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Where the next text goes: rows 1 to 23, columns 1 to 80.
  int CurRow = 1;
  int CurCol = 1;
  // "LOCAL" was given on the command line: no caller line at all.
  bool localArgument = false;
  // The caller's carrier was lost: nothing more is sent.
  bool carrierGone = false;
  // Off only where the caller's side alone is checked (the input fuzzers):
  // no bytes go to the console.
  bool localScreen = true;
  // Output goes to a caller only when the command line gave a caller line and
  // the caller is still there. What the drop file says (localMode) is shown
  // and written back, but never cuts off a caller who is on line.
  bool HasCaller() const { return !localArgument && !carrierGone; }
  // The caller's terminal takes ANSI sequences; and colours in them.
  bool Ansi() const { return ansiOn_; }
  bool Colour() const { return colourOn_; }

  platform::Console& console;
  platform::SerialPort& line;
  // Told of each clear and of the caller's going.
  RunEvents& events;

 private:
  const bool& ansiOn_;
  const bool& colourOn_;
};

// `count` line ends on both sides; CurCol becomes 1 (a count below 1 does nothing).
void NewLines(Output& out, int count);
// Bytes for the sysop's screen: through the console device, whether or not
// the display is on (the console decides what the terminal shows); none
// while `localScreen` is off.
void WriteLocal(Output& out, std::string_view bytes);
// Bytes for the caller, when one is on line. A write that finds the caller
// gone tells the run (which ends it) once the write is over.
void WriteRemote(Output& out, std::string_view bytes);

}  // namespace tovrak
