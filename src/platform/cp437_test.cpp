#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace tovrak::platform {
namespace {

TEST(Cp437Test, CodePoints) {
  const struct {
    uint8_t ch;
    char32_t cp;
  } cases[] = {
      // The PC's symbols below 0x20; 0x00 is blank.
      {0x00, 0x0020}, {0x01, 0x263A}, {0x03, 0x2665}, {0x0F, 0x263C}, {0x10, 0x25BA},
      {0x1A, 0x2192}, {0x1F, 0x25BC},
      // ASCII, and the house.
      {0x20, 0x0020}, {0x41, 0x0041}, {0x7E, 0x007E}, {0x7F, 0x2302},
      // Letters, box drawing, blocks, Greek and maths.
      {0x80, 0x00C7}, {0x9E, 0x20A7}, {0x9F, 0x0192}, {0xA9, 0x2310}, {0xB0, 0x2591},
      {0xB3, 0x2502}, {0xC4, 0x2500}, {0xC9, 0x2554}, {0xCD, 0x2550}, {0xBB, 0x2557},
      {0xDB, 0x2588}, {0xDF, 0x2580}, {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xEA, 0x03A9},
      {0xF9, 0x2219}, {0xFA, 0x00B7}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(Cp437ToUnicode(c.ch)), static_cast<uint32_t>(c.cp)) << int{c.ch};
  }
}

TEST(Cp437Test, EveryByteHasItsOwnPrintableGlyph) {
  std::set<char32_t> seen;
  for (int ch = 1; ch < 256; ++ch) {
    const char32_t cp = Cp437ToUnicode(static_cast<uint8_t>(ch));
    EXPECT_GE(cp, U' ') << ch;
    EXPECT_FALSE(cp >= 0x7F && cp < 0xA0) << ch;  // no C1 or DEL leaks through
    EXPECT_TRUE(seen.insert(cp).second) << "duplicate glyph for " << ch;
  }
}

TEST(Cp437Test, Utf8Encoding) {
  // Box corners and line: one to three bytes each.
  EXPECT_EQ(Cp437ToUtf8(201) + Cp437ToUtf8(205) + Cp437ToUtf8(187), "╔═╗");
  EXPECT_EQ(Cp437ToUtf8('A'), "A");
  EXPECT_EQ(Cp437ToUtf8(0x00), " ");
  EXPECT_EQ(Cp437ToUtf8(0x9C), "\xC2\xA3");       // £
  EXPECT_EQ(Cp437ToUtf8(0x01), "\xE2\x98\xBA");   // ☺
  EXPECT_EQ(Cp437ToUtf8(0xFF), "\xC2\xA0");       // no-break space
}

}  // namespace
}  // namespace tovrak::platform
