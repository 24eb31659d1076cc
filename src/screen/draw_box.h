#pragma once

#include <string_view>

#include "screen/output.h"

namespace tovrak {

struct BoxSpec {
  int top = 1, left = 1, bottom = 3, right = 3;
  int style = 1;  // 1 single, 2 double, 3 double sides, 4 double top and bottom, other blank
  int borderFg = 15, borderBg = 0;
  int fillFg = 0, fillBg = 0;  // the box is filled when either is nonzero
  int fillChar = ' ';
  int shadowColour = -1;  // 0..7: a shadow in that background; other values: none
  int titleFg = 15, titleBg = 0;
};

// Draws a box with an optional title; a title that does not fit is left out.
void DrawBox(Output& out, const BoxSpec& box, std::string_view title = {});

}  // namespace tovrak
