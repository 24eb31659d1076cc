#include "platform/line/utf8_text.h"

#include "platform/cp437.h"

namespace tovrak::platform {

namespace {

// The control bytes the door sends as controls: everything else below 32 is a picture.
bool IsDoorControl(uint8_t byte) {
  switch (byte) {
    case 0x00:  // NUL
    case 0x07:  // BEL
    case 0x08:  // BS
    case 0x0A:  // LF
    case 0x0C:  // FF
    case 0x0D:  // CR
    case 0x1B:  // ESC, and the printable sequence after it
      return true;
    default:
      return false;
  }
}

// A UTF-8 lead byte: how many continuation bytes follow and the range the
// first of them must lie in (which rules out overlong forms, surrogates and
// code points past U+10FFFF).
struct Lead {
  uint8_t first;
  uint8_t last;
  int following;
  uint8_t low;
  uint8_t high;
};

constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

const Lead* LeadOf(uint8_t byte) {
  for (const Lead& lead : kLeads) {
    if (byte >= lead.first && byte <= lead.last) return &lead;
  }
  return nullptr;
}

// The CP437 byte of a typed character above ASCII. The glyphs of the control
// codes would be read as control keys, so they are "?" like a character CP437 lacks.
char TypedCp437(char32_t codePoint) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (Cp437ToUnicode(static_cast<uint8_t>(byte)) == codePoint) return static_cast<char>(byte);
  }
  return '?';
}

}  // namespace

std::string Cp437TextToUtf8(std::string_view cp437) {
  std::string utf8;
  utf8.reserve(cp437.size());
  for (const char ch : cp437) {
    const auto byte = static_cast<uint8_t>(ch);
    const bool printableAscii = byte >= 0x20 && byte < 0x7F;
    if (printableAscii || IsDoorControl(byte)) {
      utf8 += ch;
    } else {
      utf8 += Cp437ToUtf8(byte);
    }
  }
  return utf8;
}

void Utf8ToCp437::Take(uint8_t byte, std::string& cp437) {
  if (pending_ == 0) {
    Start(byte, cp437);
    return;
  }
  if (byte < low_ || byte > high_) {
    // The sequence broke off: it is one "?", and the byte starts afresh.
    pending_ = 0;
    cp437 += '?';
    Start(byte, cp437);
    return;
  }
  codePoint_ = (codePoint_ << 6) | static_cast<char32_t>(byte & 0x3F);
  low_ = 0x80;
  high_ = 0xBF;
  if (--pending_ == 0) cp437 += TypedCp437(codePoint_);
}

void Utf8ToCp437::Start(uint8_t byte, std::string& cp437) {
  if (byte < 0x80) {
    cp437 += static_cast<char>(byte);
    return;
  }
  const Lead* lead = LeadOf(byte);
  if (lead == nullptr) {
    cp437 += '?';  // a stray continuation byte or one that never leads
    return;
  }
  pending_ = lead->following;
  codePoint_ = static_cast<char32_t>(byte & (0x3F >> lead->following));
  low_ = lead->low;
  high_ = lead->high;
}

}  // namespace tovrak::platform
