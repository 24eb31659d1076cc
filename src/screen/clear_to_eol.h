#pragma once

#include "door/door.h"

namespace tovrak {

// Erases from Row, Col to the end of the line in background `bg`, on both
// screens; nothing happens outside rows 1..23 and columns 1..80.
void ClearToEol(Door& door, int row, int col, int bg);

}  // namespace tovrak
