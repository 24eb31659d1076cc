/*
 * Builds expected screen text by repeating each code count times, in order; a count of 0 adds
 * nothing.
 */
#include "testing/cp437_runs.h"

namespace tovrak::testing {

std::string Chars(std::initializer_list<std::pair<int, int>> runs) {
  std::string text;
  for (auto [ch, count] : runs) text += std::string(static_cast<size_t>(count), static_cast<char>(ch));
  return text;
}

}  // namespace tovrak::testing
