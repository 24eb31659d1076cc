#include "screen/big_text.h"

#include <cstdint>

#include "platform/console/virtual_screen.h"
#include "screen/font8x8.h"

namespace tovrak {

namespace {

constexpr uint8_t kDefaultBlock = 219;  // full block
constexpr int kGlyphSize = 8;

using platform::VirtualScreen;

bool OnScreen(int64_t row, int64_t col) {
  return row >= 1 && row <= VirtualScreen::kRows && col >= 1 && col <= VirtualScreen::kCols;
}

// Sets the cells of one glyph whose top left corner is (top, left); cells off
// the screen are skipped.
void DrawGlyph(VirtualScreen& screen, uint8_t ch, int64_t top, int64_t left, platform::Cell block) {
  const auto& rows = Glyph8x8(ch);
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int x = 0; x < kGlyphSize; ++x) {
      if ((rows[y] & (0x80 >> x)) == 0 || !OnScreen(top + y, left + x)) continue;
      screen.Set(static_cast<int>(top + y), static_cast<int>(left + x), block);
    }
  }
}

}  // namespace

void BigText(Output& out, std::string_view text, std::string_view blockChar, int row, int col, int attribute) {
  if (text.empty()) return;
  const uint8_t ch = blockChar.empty() ? kDefaultBlock : static_cast<uint8_t>(blockChar[0]);
  const platform::Cell block{ch, static_cast<uint8_t>(attribute & 0xFF)};
  VirtualScreen& screen = out.console.Screen();
  // Positions are worked in 64 bits so that far-off rows and columns clip
  // rather than overflow.
  int64_t left = col;
  for (char c : text) {
    if (left > VirtualScreen::kCols) break;  // the rest of the text is past the right edge
    DrawGlyph(screen, static_cast<uint8_t>(c), row, left, block);
    left += kGlyphSize;
  }
  out.console.Refresh();
}

}  // namespace tovrak
