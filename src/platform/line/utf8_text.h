// The door's CP437 bytes as a UTF-8 terminal needs them, and the keys such a
// terminal sends turned back into CP437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrak::platform {

// `cp437` for a UTF-8 terminal: every byte above 127 becomes its UTF-8
// character; the door's own control bytes (NUL, BEL, BS, LF, FF, CR, ESC)
// pass unchanged, and every other byte below 32, and 127, becomes its glyph
// (0x01 is a smiling face, not Ctrl-A).
std::string Cp437TextToUtf8(std::string_view cp437);

// Reads the caller's UTF-8 one byte at a time and gives CP437. ASCII passes
// unchanged; a character with no CP437 byte, or one whose byte is a control
// code, becomes "?", and so does every malformed sequence. A character split
// between two reads is completed by the second.
class Utf8ToCp437 {
 public:
  // Appends to `cp437` what `byte` completes: nothing while a character is
  // still incomplete, two bytes when it ends a broken sequence ("?" and itself).
  void Take(uint8_t byte, std::string& cp437);
  // Forgets an incomplete character.
  void Reset() { pending_ = 0; }

 private:
  void Start(uint8_t byte, std::string& cp437);

  char32_t codePoint_ = 0;
  int pending_ = 0;  // continuation bytes still to come
  uint8_t low_ = 0x80;   // the range of the next continuation byte
  uint8_t high_ = 0xBF;
};

}  // namespace tovrak::platform
