#include "screen/display_text.h"
#include "door/output_path.h"
#include "door/status_line.h"

namespace tovrak {

namespace {
// Colours with the bright and blink values folded back into 0..7; anything else is black.
int NormaliseBackground(int colour) {
  if (colour >= 8 && colour <= 31) return colour % 8;
  if (colour > 31 || colour < 0) return 0;
  return colour;
}
}  // namespace

void ClearScreen(Door& door, int& colour) {
  door.CurRow = 1;
  door.CurCol = 1;
  colour = NormaliseBackground(colour);
  // Many terminals (xterm and those following it) leave the cursor where it
  // was on ESC[2J; the door counts from home after a clear, so it goes there.
  const std::string clear = AnsiColourSequence(door, 15, colour) + "\x1b[2J" + CursorPosition(1, 1);

  WriteRemote(door, door.info.ansiOn ? clear : std::string("\f"));

  platform::VirtualScreen& screen = door.console.Screen();
  screen.MoveCursor(1, 1);
  if (door.info.ansiOn) {
    // Without the line end a console write would add: the caller's cursor is
    // home after the clear, and so is the sysop's.
    WriteLocal(door, clear);
    screen.MoveCursor(1, 1);
  } else {
    screen.ClearRows(screen.WindowTop(), screen.WindowBottom());
    screen.MoveCursor(1, 1);
    door.console.Refresh();
  }
  StatusLine(door);
}

void ClearScreen(Door& door, int&& colour) {
  int normalised = colour;
  ClearScreen(door, normalised);
}

}  // namespace tovrak
