// The field an input is typed into, drawn before the input starts.
#pragma once

#include "screen/output.h"

namespace tovrak {

// Shows `count` copies of character `charCode` (254, a small square, when 0
// is given) from `row`, `column` in `colour`, then puts the cursor back at
// the start of the field.
void DrawInputField(Output& out, int charCode, int count, int row, int column, int colour);

}  // namespace tovrak
