// Draws the virtual screen on a UTF-8 terminal: only cells written since the
// last render that differ from what the terminal already shows, with PC
// colours as SGR sequences, then the cursor.
#pragma once

#include <array>
#include <string>

#include "platform/console/virtual_screen.h"

namespace tovrak::platform {

class ScreenRenderer {
 public:
  // Builds the bytes that bring the terminal up to date with `screen` and
  // clears its dirty marks. Returns "" when nothing changed.
  std::string Render(VirtualScreen& screen);
  // Bytes that clear the terminal; afterwards the renderer knows it as blank,
  // so only cells written from now on are drawn.
  std::string Reset();
  // Forgets what the terminal shows, so the next Render draws every cell (after a shell).
  std::string RedrawAll(VirtualScreen& screen);

 private:
  std::string Draw(VirtualScreen& screen, bool everyCell);
  void DrawCell(std::string& out, int row, int col, Cell cell);
  void PlaceCursor(std::string& out, const VirtualScreen& screen);

  std::array<Cell, VirtualScreen::kRows * VirtualScreen::kCols> shown_{};
  int lastAttr_ = -1;
  bool cursorVisible_ = true;
  // Where the terminal's cursor is; 0 when not known.
  int cursorRow_ = 0;
  int cursorCol_ = 0;
};

// SGR sequence for a PC attribute byte (blink bit: blinking text).
std::string SgrForAttr(uint8_t attr);

}  // namespace tovrak::platform
