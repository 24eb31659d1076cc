// The blanks that centre a line of text in a file or on a plain screen.
#pragma once

#include <cstddef>
#include <string>

namespace tovrak {

// What becomes of the half blank an odd number of columns left over gives.
enum class HalfBlank {
  kToEven,   // the blanks round to the even neighbour
  kDropped,  // the blanks round down
};

// The blanks that centre a text of `length` characters on a line of `width`
// columns: half of what is left, none when nothing is.
std::string CentringBlanks(size_t length, size_t width = 80, HalfBlank half = HalfBlank::kToEven);

}  // namespace tovrak
