/*
 * Blank trimming, control-character blanking, a suffix test and two-digit formatting for text from
 * files and screens.
 */
#include "core/text_util.h"

#include <cstdio>

namespace tovrak {

std::string TrimLeft(std::string_view text) {
  // Only the blank ' ' is trimmed; tabs stay in place.
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? "" : std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  // An empty or all-blank text gives "".
  return last == std::string_view::npos ? "" : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::string BlankControls(std::string_view text) {
  std::string result(text);
  for (char& ch : result) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 32 || byte == 127) ch = ' ';
  }
  return result;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  // The length check comes first, so the unsigned subtraction never wraps.
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

}  // namespace tovrak
