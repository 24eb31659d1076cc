#pragma once

#include <string>

#include "door/door.h"

namespace tovrak {

// Draws `text` in letters 8 by 8 cells on the local screen only, from Row, Col:
// each set pixel of the glyph is the first character of `blockChar` (219 when
// it is empty) in `attribute`; unset pixels leave the cell as it is.
void BigText(Door& door, const std::string& text, const std::string& blockChar, int row, int col, int attribute);

}  // namespace tovrak
