/*
 * Right-aligns a number's magnitude in a field and fits a data-file text to a fixed width,
 * blanking its control characters.
 */
#include "core/format_right.h"

#include "core/text_util.h"

namespace tovrak {

std::string FormatRight(long long value, int width) {
  // Unsigned magnitude: the smallest long long has no positive counterpart.
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  // At width 3, -7 becomes "  7": the sign is gone and two blanks fill the field.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  return digits;
}

std::string FileField(const std::string& text, size_t width) {
  std::string field = BlankControls(text);
  field.resize(width, ' ');
  return field;
}

}  // namespace tovrak
