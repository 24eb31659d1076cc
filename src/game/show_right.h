// Numbers of the game screen, right-aligned in fixed fields.
#pragma once

#include "core/fixed_width.h"
#include "screen/output.h"

namespace tovrak {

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
void ShowRight(Output& out, long long value, const Field& field);

}  // namespace tovrak
