/*
 * Saves the local text screen as packed 16-bit words and draws such an image again on both
 * screens. SaveScreen reads all 2000 cells of the console's virtual screen directly.
 * ShowScreenImage clears first, then walks rows 1 to 23 cell by cell, gathering characters while
 * their colours match and sending each run through DisplayText. Both use the ScreenImage layout,
 * so SaveScreen followed by ShowScreenImage redraws the saved text.
 */
#include "screen/screen_image.h"

#include <cstdint>

#include "platform/console/virtual_screen.h"
#include "screen/attributes.h"
#include "screen/display_text.h"

namespace tovrak {

namespace {
struct CellColours {
  int fg = 0, bg = 0;
  bool blink = false;
  bool operator==(const CellColours&) const = default;
};

// The attribute is the high byte, read unsigned. A foreground of 16 or more from UnpackAttr marks
// blinking: 16 is taken off and blink is set.
CellColours ColoursOf(int16_t cell) {
  const ColourPair pair = UnpackAttr((static_cast<uint16_t>(cell) >> 8) & 0xFF);
  if (pair.fg >= 16) return {pair.fg - 16, pair.bg, true};
  return {pair.fg, pair.bg, false};
}

void DrawRun(Output& out, const std::string& run, const CellColours& colours, bool newLine) {
  DisplayText(out, run, {.fg = colours.fg, .bg = colours.bg, .blink = colours.blink, .newLine = newLine});
}
}  // namespace

void ShowScreenImage(Output& out, const ScreenImage& image) {
  ClearScreen(out, 0);
  constexpr int kTextRows = 23;
  // previous starts as the first cell's colours, so cell 0 joins the first run instead of being
  // sent alone.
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
      if (!run.empty()) DrawRun(out, run, previous, false);
      DrawRun(out, std::string(1, ch), colours, false);
      run.clear();
      previous = colours;
    }
    // Every row ends with a write, even an empty one when the last cell changed colour. All rows
    // but the last end with a new line.
    DrawRun(out, run, previous, row < kTextRows - 1);
  }
}

ScreenImage SaveScreen(const Output& out) {
  using platform::VirtualScreen;
  const VirtualScreen& screen = out.console.Screen();
  ScreenImage image;
  for (int row = 1; row <= VirtualScreen::kRows; ++row) {
    for (int col = 1; col <= VirtualScreen::kCols; ++col) {
      const platform::Cell cell = screen.At(row, col);
      // A blinking attribute sets the sign bit, as the 16-bit word did.
      const auto word = static_cast<uint16_t>(cell.ch | cell.attr << 8);
      image[(row - 1) * VirtualScreen::kCols + (col - 1)] = static_cast<int16_t>(word);
    }
  }
  return image;
}

}  // namespace tovrak
