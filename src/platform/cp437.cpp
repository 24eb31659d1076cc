/*
 * Maps each of the 256 CP437 bytes to a Unicode code point and encodes it as UTF-8 for terminal
 * output. A compile-time table joins the 32 low symbol glyphs, ASCII, the 0x7F house glyph and the
 * 128 high glyphs.
 */
#include "platform/cp437.h"

#include <array>

namespace tovrak::platform {

namespace {

// 0x00 is shown blank; 0x01 to 0x1F are the PC's symbol glyphs.
constexpr char32_t kLow[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// 0x80 to 0xFF: accented letters, box drawing, blocks, Greek and maths.
constexpr char32_t kHigh[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■',
    U'\u00A0',  // no-break space
};

// Each index falls in exactly one branch, so every table entry is filled.
constexpr std::array<char32_t, 256> BuildTable() {
  std::array<char32_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    if (i < 0x20) {
      table[i] = kLow[i];
    } else if (i < 0x7F) {
      table[i] = static_cast<char32_t>(i);  // ASCII
    } else if (i == 0x7F) {
      table[i] = U'⌂';
    } else {
      table[i] = kHigh[i - 0x80];
    }
  }
  return table;
}

// constexpr makes the whole table a compile-time constant, with no start-up work.
constexpr std::array<char32_t, 256> kTable = BuildTable();

}  // namespace

// Any uint8_t is a valid index into the 256 entries.
char32_t Cp437ToUnicode(uint8_t ch) { return kTable[ch]; }

std::string Cp437ToUtf8(uint8_t ch) {
  const char32_t cp = Cp437ToUnicode(ch);
  std::string out;
  // For example 'é' (U+00E9) takes the two-byte branch: 0xC0|3 gives 0xC3 and 0x80|0x29 gives
  // 0xA9. '═' (U+2550) takes the three-byte branch and gives E2 95 90.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Every CP437 glyph lies in the Basic Multilingual Plane.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace tovrak::platform
