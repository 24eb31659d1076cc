// Saving the local text screen and drawing a saved screen again on both sides.
#pragma once

#include <array>
#include <cstdint>

#include "screen/output.h"

namespace tovrak {

// 2000 cells in row order: character in the low byte, attribute in the high byte.
using ScreenImage = std::array<int16_t, 2000>;

// The local text screen as it is now.
ScreenImage SaveScreen(const Output& out);
// Clears both screens and draws the first 23 rows of `image` in runs of equal colour.
void ShowScreenImage(Output& out, const ScreenImage& image);

}  // namespace tovrak
