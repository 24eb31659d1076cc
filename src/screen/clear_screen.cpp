#include "screen/display_text.h"

namespace tovrak {

namespace {
// Colours with the bright and blink values folded back into 0..7; anything else is black.
int NormaliseBackground(int colour) {
  if (colour >= 8 && colour <= 31) return colour % 8;
  if (colour > 31 || colour < 0) return 0;
  return colour;
}
}  // namespace

int ClearScreen(Output& out, int colour) {
  out.CurRow = 1;
  out.CurCol = 1;
  const int background = NormaliseBackground(colour);
  // Many terminals (xterm and those following it) leave the cursor where it
  // was on ESC[2J; the door counts from home after a clear, so it goes there.
  const std::string clear = AnsiColourSequence(out, 15, background) + "\x1b[2J" + CursorPosition(1, 1);

  WriteRemote(out, out.Ansi() ? clear : std::string("\f"));

  platform::VirtualScreen& screen = out.console.Screen();
  screen.MoveCursor(1, 1);
  if (out.Ansi()) {
    // Without the line end a console write would add: the caller's cursor is
    // home after the clear, and so is the sysop's.
    WriteLocal(out, clear);
    screen.MoveCursor(1, 1);
  } else {
    screen.ClearRows(screen.WindowTop(), screen.WindowBottom());
    screen.MoveCursor(1, 1);
    out.console.Refresh();
  }
  out.events.ScreenCleared();
  return background;
}

}  // namespace tovrak
