#include <cstdint>

#include "platform/console/virtual_screen.h"
#include "screen/screen_image.h"

namespace tovrak {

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
