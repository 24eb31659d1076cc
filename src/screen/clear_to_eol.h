#pragma once

#include "screen/output.h"

namespace tovrak {

// Erases from Row, Col to the end of the line in background `bg`, on both
// screens; nothing happens outside rows 1..23 and columns 1..80.
void ClearToEol(Output& out, int row, int col, int bg);

}  // namespace tovrak
