#include "screen/font8x8.h"

#include <gtest/gtest.h>

#include <bitset>
#include <map>
#include <string>

namespace tovrak {
namespace {

int SetBits(const std::array<uint8_t, 8>& glyph) {
  int count = 0;
  for (uint8_t row : glyph) count += static_cast<int>(std::bitset<8>(row).count());
  return count;
}

// Printable characters: something drawn, and the spacing column and row left blank.
TEST(Font8x8Test, PrintableGlyphsAreDrawnInsideTheirCell) {
  for (int ch = 33; ch <= 126; ++ch) {
    SCOPED_TRACE(std::string(1, static_cast<char>(ch)));
    const auto& glyph = Glyph8x8(static_cast<uint8_t>(ch));
    EXPECT_GT(SetBits(glyph), 0);
    for (uint8_t row : glyph) EXPECT_EQ(row & 0x01, 0) << "right column must stay blank";
    EXPECT_EQ(glyph[7], 0) << "bottom row must stay blank";
  }
}

// Characters of one kind must all be told apart.
TEST(Font8x8Test, GlyphsOfOneKindAreDistinct) {
  for (auto [first, last] : {std::pair{'A', 'Z'}, std::pair{'a', 'z'}, std::pair{'0', '9'}}) {
    std::map<std::array<uint8_t, 8>, char> seen;
    for (char ch = first; ch <= last; ++ch) {
      auto [it, inserted] = seen.emplace(Glyph8x8(static_cast<uint8_t>(ch)), ch);
      EXPECT_TRUE(inserted) << ch << " looks like " << it->second;
    }
  }
  // The shapes most easily confused in block letters.
  for (auto [a, b] : {std::pair{'O', '0'}, std::pair{'I', '1'}, std::pair{'l', '1'}, std::pair{'S', '5'},
                      std::pair{'B', '8'}, std::pair{'Z', '2'}}) {
    EXPECT_NE(Glyph8x8(static_cast<uint8_t>(a)), Glyph8x8(static_cast<uint8_t>(b))) << a << " vs " << b;
  }
}

// Outside printable ASCII: the PC block and shade characters, and nothing else.
TEST(Font8x8Test, OtherCharacters) {
  const std::array<uint8_t, 8> empty{};
  for (int ch : {0, 7, 31, 127, 128, 200, 255}) EXPECT_EQ(Glyph8x8(static_cast<uint8_t>(ch)), empty) << ch;
  EXPECT_EQ(Glyph8x8(' '), empty);

  EXPECT_EQ(SetBits(Glyph8x8(219)), 64);
  // Shades grow darker from 176 to 178, and none is solid or empty.
  EXPECT_GT(SetBits(Glyph8x8(176)), 0);
  EXPECT_LT(SetBits(Glyph8x8(176)), SetBits(Glyph8x8(177)));
  EXPECT_LT(SetBits(Glyph8x8(177)), SetBits(Glyph8x8(178)));
  EXPECT_LT(SetBits(Glyph8x8(178)), 64);
  // Half blocks cover half the cell.
  for (int ch = 220; ch <= 223; ++ch) EXPECT_EQ(SetBits(Glyph8x8(static_cast<uint8_t>(ch))), 32) << ch;
}

}  // namespace
}  // namespace tovrak
