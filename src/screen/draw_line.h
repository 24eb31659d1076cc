#pragma once

#include <string>

#include "door/door.h"

namespace tovrak {

// Draws a horizontal ("H") or vertical ("V") line that joins the lines it
// crosses; Caps and Kind choose the characters. Row, Col and Length are
// corrected in place.
void DrawLine(Door& door, int& row, int& col, int& length, const std::string& direction, int caps, int kind,
              int fg, int bg);

}  // namespace tovrak
