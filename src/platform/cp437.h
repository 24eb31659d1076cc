// CP437, the PC character set the caller's terminal uses, turned into Unicode
// for the sysop's UTF-8 terminal.
#pragma once

#include <cstdint>
#include <string>

namespace tovrak::platform {

// The Unicode code point of a CP437 byte, as a glyph (0 to 31 are the PC's
// symbols: smiling faces, card suits, arrows ...).
char32_t Cp437ToUnicode(uint8_t ch);
// The same as UTF-8 bytes.
std::string Cp437ToUtf8(uint8_t ch);

}  // namespace tovrak::platform
