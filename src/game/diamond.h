// The field at the left of the game screen (rows 6 to 23, columns 1 to 27):
// grass, bases, base paths, the mound, six fielders and the base names.
#pragma once

#include "screen/output.h"

namespace tovrak {

// Draws the field without runners.
void DrawDiamond(Output& out);

}  // namespace tovrak
