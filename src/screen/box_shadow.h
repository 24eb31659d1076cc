#pragma once

#include "screen/output.h"

namespace tovrak {

// Draws the cells of `row` from `firstCol` to `lastCol` again as a shadow: the
// characters now on the screen, dimmed, on background `shadowColour`. Cells
// outside the text area are skipped.
void DrawShadow(Output& out, int row, int firstCol, int lastCol, int shadowColour);

}  // namespace tovrak
