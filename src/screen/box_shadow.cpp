#include "screen/box_shadow.h"

#include <algorithm>

#include "screen/display_text.h"

namespace tovrak {

namespace {
// Bright colours dim to their dark form, everything else to dark grey.
int DimmedForeground(uint8_t attr) {
  const int fg = attr & 0x0F;
  return fg >= 9 ? fg - 8 : 8;
}
}  // namespace

void DrawShadow(Output& out, int row, int firstCol, int lastCol, int shadowColour) {
  // Rows 24 and 25 belong to the sysop's status lines, and text there would
  // land on row 23: the shadow stays inside the text area.
  if (row < 1 || row > 23) return;
  firstCol = std::max(firstCol, 1);
  lastCol = std::min(lastCol, 80);
  if (firstCol > lastCol) return;
  std::string cells;
  uint8_t lastAttr = 0x07;
  for (int col = firstCol; col <= lastCol; ++col) {
    const platform::Cell cell = out.console.Screen().At(row, col);
    cells += static_cast<char>(cell.ch);
    lastAttr = cell.attr;
  }
  DisplayText(out, cells, {.fg = DimmedForeground(lastAttr), .bg = shadowColour, .row = row, .col = firstCol});
}

}  // namespace tovrak
