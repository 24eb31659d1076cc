/*
 * Places a number so that its last character lands in the field's last column.
 */
#include "game/show_right.h"

#include "screen/display_text.h"

namespace tovrak {

void ShowRight(Output& out, long long value, const Field& field) {
  const std::string text = FormatRight(value, field.width);
  const int lastCol = field.col + field.width - 1;
  // Example: three characters in a two-wide field at column 47 start at column 46.
  const int firstCol = lastCol - static_cast<int>(text.size()) + 1;
  DisplayText(out, text, {.fg = field.fg, .bg = field.bg, .row = field.row, .col = firstCol < 1 ? 1 : firstCol});
}

}  // namespace tovrak
