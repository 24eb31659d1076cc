// Small text helpers used across the door.
#pragma once

#include <string>
#include <string_view>

#include "platform/ascii.h"

namespace tovrak {

// Blanks removed at both ends / at the end / at the start.
std::string Trim(std::string_view text);
std::string TrimRight(std::string_view text);
std::string TrimLeft(std::string_view text);
using platform::ToLower;
using platform::ToUpper;
// Control characters (0 to 31 and 127) replaced by blanks: for text from a file
// that is shown as a field on a caller's screen or in a bulletin.
std::string BlankControls(std::string_view text);
// The last two digits of `value`, with a leading zero: 7 is "07", 2026 is "26".
std::string TwoDigits(int value);

// True when `text` ends with `tail`.
bool EndsWith(std::string_view text, std::string_view tail);

}  // namespace tovrak
