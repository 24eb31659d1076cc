/*
 * Reads the number a text starts with. NumberPrefix gathers a sign, digits and one point, skipping
 * blanks. NumericValue then converts and rounds that prefix and holds it within 32 bits.
 * IsWholeNumber is a stricter whole-text test, and ClampTo16 fits a value into a 16-bit field.
 */
#include "core/numeric_value.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tovrak {

namespace {
// The characters that may make up the number, blanks taken out: a sign, then
// digits with at most one decimal point.
std::string NumberPrefix(std::string_view text) {
  std::string number;
  bool seenPoint = false;
  bool seenDigit = false;
  for (char ch : text) {
    if (ch == ' ' || ch == '\t') continue;
    // A sign is taken only as the first kept character, so "5-3" stops at the minus and reads 5.
    if ((ch == '-' || ch == '+') && number.empty()) {
      number += ch;
    } else if (ch >= '0' && ch <= '9') {
      number += ch;
      seenDigit = true;
    } else if (ch == '.' && !seenPoint) {
      number += ch;
      seenPoint = true;
    } else {
      break;
    }
  }
  // A sign or point with no digit gives "", so "-" and "." read as 0.
  return seenDigit ? number : "";
}
}  // namespace

int32_t NumericValue(std::string_view text) {
  const std::string number = NumberPrefix(text);
  if (number.empty()) return 0;
  // In the default rounding mode, nearbyint sends halves to the even neighbour: 2.5 gives 2, 3.5
  // gives 4.
  const double value = std::nearbyint(std::strtod(number.c_str(), nullptr));
  // The negated comparisons send a value at or beyond either limit to that limit: 99999999999
  // gives 2147483647.
  if (!(value > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(value < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

bool IsWholeNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

int16_t ClampTo16(int64_t value) {
  if (value < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(value);
}

}  // namespace tovrak
