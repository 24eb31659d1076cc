// Fixed-width text of screens and bulletins: numbers right-aligned, texts
// from the data files blanked of control characters and cut or padded, and
// the blanks that centre a line.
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

// The blanks that centre a line of text in a file or on a plain screen.
// What becomes of the half blank an odd number of columns left over gives.
enum class HalfBlank {
  kToEven,   // the blanks round to the even neighbour
  kDropped,  // the blanks round down
};

// The blanks that centre a text of `length` characters on a line of `width`
// columns: half of what is left, none when nothing is.
std::string CentringBlanks(size_t length, size_t width = 80, HalfBlank half = HalfBlank::kToEven);

}  // namespace tovrak
