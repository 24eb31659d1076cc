#pragma once

#include "screen/output.h"

namespace tovrak {

enum class LineDirection { kHorizontal, kVertical };

// Where a line went: its start and length after they were kept on the screen.
struct LinePlace {
  int row, col, length;
};

// Draws a horizontal or vertical line that joins the lines it crosses; Caps
// and Kind choose the characters. Returns the corrected row, column and length.
LinePlace DrawLine(Output& out, int row, int col, int length, LineDirection direction, int caps, int kind, int fg,
                   int bg);

}  // namespace tovrak
