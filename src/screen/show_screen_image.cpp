/*
 * Draws a saved ScreenImage through a Door. The screen is cleared, then the first 23 rows go out
 * in runs of cells whose colours match, and a change of colour sends the run so far and then the
 * changed cell alone. Blink is kept as an int flag, and UnpackAttr fills the colours through
 * out-parameters.
 */
#include "screen/display_text.h"
#include "screen/attributes.h"
#include "screen/screen_image.h"

namespace tovrak {

namespace {
struct CellColours {
  int fg = 0, bg = 0, blink = 0;
  bool operator==(const CellColours&) const = default;
};

CellColours ColoursOf(int16_t cell) {
  CellColours colours;
  // The high byte is read unsigned, so a negative, blinking word still yields an attribute from 0
  // to 255.
  UnpackAttr(colours.fg, colours.bg, (static_cast<uint16_t>(cell) >> 8) & 0xFF);
  if (colours.fg >= 16) {
    colours.fg -= 16;
    colours.blink = 1;
  }
  return colours;
}

void DrawRun(Door& door, const std::string& run, const CellColours& colours, int newLine) {
  DisplayText(door, run, {.fg = colours.fg, .bg = colours.bg, .blink = colours.blink, .newLine = newLine});
}
}  // namespace

void ShowScreenImage(Door& door, const ScreenImage& image) {
  ClearScreen(door, 0);
  constexpr int kTextRows = 23;
  CellColours previous = ColoursOf(image[0]);
  for (int row = 0; row < kTextRows; ++row) {
    std::string run;
    for (int col = 0; col < 80; ++col) {
      const int16_t cell = image[row * 80 + col];
      const CellColours colours = ColoursOf(cell);
      const char ch = static_cast<char>(cell & 0xFF);
      if (colours == previous) {
        run += ch;
        continue;
      }
      // A change of colour: the run so far in its colours, the changed cell by itself.
      if (!run.empty()) DrawRun(door, run, previous, 0);
      DrawRun(door, std::string(1, ch), colours, 0);
      run.clear();
      previous = colours;
    }
    // The row's remaining run goes out with a new line on rows 1 to 22 and without one on row 23.
    DrawRun(door, run, previous, row < kTextRows - 1 ? 1 : 0);
  }
}

}  // namespace tovrak
