// The numeric value of a text from a configuration or drop file: the number
// at its start, blanks skipped, rounded to the nearest whole number with halves
// going to the even neighbour; no number gives 0. Used for every number the
// door reads from a text file.
#pragma once

#include <cstdint>
#include <string_view>

namespace tovrak {

// The value, held within the 32-bit range.
int32_t NumericValue(std::string_view text);

// Whether the text is an optional sign and decimal digits, nothing else.
bool IsWholeNumber(std::string_view text);

// The value squeezed into a 16-bit field (the files' word width).
int16_t ClampTo16(int64_t value);

}  // namespace tovrak
