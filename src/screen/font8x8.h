#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

// The 8 by 8 glyph of a character: 8 rows, top first, most significant bit leftmost.
const std::array<uint8_t, 8>& Glyph8x8(uint8_t ch);

}  // namespace tovrak
