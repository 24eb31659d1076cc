// Fixed-width fields of screens and bulletins: numbers right-aligned, texts
// from the data files blanked of control characters and cut or padded.
#pragma once

#include <cstddef>
#include <string>

namespace tovrak {

// The decimal digits of `value` (a minus sign is dropped), blanks added on
// the left up to `width`. A number longer than its field keeps all its digits.
std::string FormatRight(long long value, int width);

// A text from a data file as a field: control characters blanked, cut or
// padded to `width`.
std::string FileField(const std::string& text, size_t width);

}  // namespace tovrak
