// ASCII letter case and digits. Only A-Z and a-z change; every other byte
// (CP437's accented letters among them) stays as it is, whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace tovrak::platform {

char AsciiUpper(char c);
char AsciiLower(char c);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// True when `a` and `b` differ at most in the case of ASCII letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);
// True for '0' to '9' (a char or a byte).
constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace tovrak::platform
