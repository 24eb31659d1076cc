/*
 * Formats the fixed-width pieces of screens and bulletins: a number's digits padded on the left, a
 * data-file text blanked of controls and cut or padded, and centring blanks.
 */
#include "core/fixed_width.h"

#include "core/text_util.h"

namespace tovrak {

std::string FormatRight(long long value, int width) {
  // Unsigned magnitude: the smallest long long has no positive counterpart.
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  // A width of zero or less adds nothing, and the digits are never cut.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  return digits;
}

std::string FileField(const std::string& text, size_t width) {
  std::string field = BlankControls(text);
  // resize both cuts a long text and pads a short one, so "Joe" at width 5 becomes "Joe  ".
  field.resize(width, ' ');
  return field;
}

std::string CentringBlanks(size_t length, size_t width, HalfBlank half) {
  if (length >= width) return "";
  const size_t left = width - length;
  size_t blanks = left / 2;
  // Length 75 of 80 leaves 5, and its even half of 2 stays as it is.
  if (half == HalfBlank::kToEven && left % 2 == 1 && blanks % 2 == 1) ++blanks;
  return std::string(blanks, ' ');
}

}  // namespace tovrak
