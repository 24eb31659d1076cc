#pragma once

#include <string_view>

#include "screen/output.h"

namespace tovrak {

// Draws `text` in letters 8 by 8 cells on the local screen only, from Row, Col:
// each set pixel of the glyph is the first character of `blockChar` (219 when
// it is empty) in `attribute`; unset pixels leave the cell as it is.
void BigText(Output& out, std::string_view text, std::string_view blockChar, int row, int col, int attribute);

}  // namespace tovrak
