/*
 * Table-driven tests: each TextCase pairs an input with its expected output and a name printed on
 * failure. kSent checks Cp437TextToUtf8, and kTyped feeds Utf8ToCp437 byte by byte through Typed.
 * The last test checks that a split character waits for its last byte and that Reset drops it.
 */
#include "platform/line/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrak::platform {
namespace {

using namespace std::string_literals;

struct TextCase {
  const char* name;
  std::string from;
  std::string to;
};

// Cases holding a NUL use the s suffix so the std::string keeps it; built from a plain literal,
// the string would stop at the NUL.
const TextCase kSent[] = {
    {"ASCII and an escape sequence", "Hi \x1B[1;31mthere\x1B[0m", "Hi \x1B[1;31mthere\x1B[0m"},
    {"the door's controls", "\r\n\x07\x08\x0C\0\x1B[2J"s, "\r\n\x07\x08\x0C\0\x1B[2J"s},
    {"the runners' and fielders' faces", "\x01\x02", "☺☻"},
    {"other pictures below 32, and 127", "\x03\x09\x0B\x0E\x10\x1A\x1F\x7F", "♥○♂♫►→▼⌂"},
    {"boxes and shades", "\xC9\xCD\xBB\xB3\xB0\xDB", "╔═╗│░█"},
    {"letters and symbols", "\x82\x8E\x9C\xE1\xAB\xFF", "éÄ£ß½\u00A0"},
};

TEST(Utf8TextTest, DoorBytesBecomeUtf8) {
  for (const TextCase& c : kSent) EXPECT_EQ(Cp437TextToUtf8(c.from), c.to) << c.name;
}

// Each call uses a fresh reader, so a character still incomplete at the end of the input adds
// nothing.
std::string Typed(const std::string& utf8) {
  Utf8ToCp437 reader;
  std::string cp437;
  for (const char ch : utf8) reader.Take(static_cast<uint8_t>(ch), cp437);
  return cp437;
}

// A broken sequence gives one ? and the breaking byte is decoded afresh. For example, \xE0\x80\x80
// gives three: \xE0 wants A0 to BF next, so the first \x80 breaks it, and each \x80 is then a
// stray continuation.
const TextCase kTyped[] = {
    // Unchanged:
    {"ASCII and control keys", "ab 1\r\x1B[A\x08\x7F\0"s, "ab 1\r\x1B[A\x08\x7F\0"s},
    // Characters CP437 has:
    {"accented letters", "éÄñÿ", "\x82\x8E\xA4\x98"},
    {"box, block and symbols", "╔▓½£ß±", "\xC9\xB2\xAB\x9C\xE1\xF1"},
    {"no-break space", "\u00A0", "\xFF"},
    // Characters it has not, or only as a control code:
    {"missing from CP437", "€ő😀", "???"},
    {"a C1 control", "\xC2\x85", "?"},
    {"glyphs of control codes", "☺☻⌂", "???"},
    // Malformed:
    {"stray continuation bytes", "\x80\xBFx", "??x"},
    {"never a lead byte", "\xC0\xC1\xF5\xFE\xFF", "?????"},
    {"lead broken off by ASCII", "\xC3" "A\xE2\x95" "B", "?A?B"},
    {"lead broken off by a lead", "\xC3\xC3\xA9", "?\x82"},
    {"overlong forms", "\xE0\x80\x80\xF0\x80\x80\x80", "???????"},
    {"surrogate", "\xED\xA0\x80", "???"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
};

TEST(Utf8TextTest, TypedUtf8BecomesCp437) {
  for (const TextCase& c : kTyped) EXPECT_EQ(Typed(c.from), c.to) << c.name;
}

TEST(Utf8TextTest, IncompleteCharacterWaitsAndResetForgetsIt) {
  Utf8ToCp437 reader;
  std::string cp437;
  reader.Take(0xE2, cp437);
  reader.Take(0x95, cp437);
  EXPECT_EQ(cp437, "");
  reader.Take(0x94, cp437);
  EXPECT_EQ(cp437, "\xC9");  // ╔

  reader.Take(0xC3, cp437);
  reader.Reset();
  reader.Take(0xA9, cp437);
  EXPECT_EQ(cp437, "\xC9?");  // the continuation alone is a stray byte
}

}  // namespace
}  // namespace tovrak::platform
