/*
 * Right-aligns numbers for the game screen: FormatRight pads the digits, and ShowRight places the
 * result so it ends in the field's last column.
 */
#include "game/format_right.h"

#include "screen/display_text.h"

namespace tovrak {

std::string FormatRight(long long value, int width) {
  // Unsigned magnitude: the smallest long long has no positive counterpart.
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  // Pads only: 12345 with width 3 stays "12345".
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  return digits;
}

void ShowRight(Game& game, long long value, const Field& field) {
  const std::string text = FormatRight(value, field.width);
  const int lastCol = field.col + field.width - 1;
  // For text longer than the field, firstCol falls left of field.col. It is held at column 1 so
  // the text never starts before the screen's first column.
  const int firstCol = lastCol - static_cast<int>(text.size()) + 1;
  DisplayText(game.door.out, text, {.fg = field.fg, .bg = field.bg, .row = field.row, .col = firstCol < 1 ? 1 : firstCol});
}

}  // namespace tovrak
