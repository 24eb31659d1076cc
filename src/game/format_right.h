// Numbers of the game screen, right-aligned in fixed fields.
#pragma once

#include <string>

#include "game/game.h"

namespace tovrak {

// The decimal digits of `value` (a minus sign is dropped), blanks added on
// the left up to `width`. A number longer than its field keeps all its digits.
std::string FormatRight(long long value, int width);

// Where a field is and how it is coloured.
struct Field {
  int row;
  int col;  // the field's first column
  int width;
  int fg;
  int bg = 0;
};

// Shows FormatRight(value, width) so that it ends in the field's last column:
// a number longer than the field grows to the left.
void ShowRight(Game& game, long long value, const Field& field);

}  // namespace tovrak
