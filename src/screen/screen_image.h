// Saving the local text screen and drawing a saved screen again on both sides.
#pragma once

#include <array>
#include <cstdint>

#include "door/door.h"

namespace tovrak {

// 2000 cells in row order: character in the low byte, attribute in the high byte.
using ScreenImage = std::array<int16_t, 2000>;

// Copies the local text screen into `image` (page and fast are kept for the
// callers' sake: there is one page and no snow).
void SaveScreen(const Door& door, ScreenImage& image, int page = 0, int fast = 1);
// Clears both screens and draws the first 23 rows of `image` in runs of equal colour.
void ShowScreenImage(Door& door, const ScreenImage& image);

}  // namespace tovrak
