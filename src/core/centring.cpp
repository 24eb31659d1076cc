/*
 * Computes the left padding that centres a line, optionally rounding an odd count of blanks up to
 * even.
 */
#include "core/centring.h"

namespace tovrak {

std::string CentringBlanks(size_t length, size_t width, HalfBlank half) {
  if (length >= width) return "";
  const size_t left = width - length;
  size_t blanks = left / 2;
  if (half == HalfBlank::kToEven && left % 2 == 1 && blanks % 2 == 1) ++blanks;
  return std::string(blanks, ' ');
}

}  // namespace tovrak
