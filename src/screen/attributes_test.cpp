#include "screen/attributes.h"

#include <gtest/gtest.h>

#include <climits>

namespace tovrak {
namespace {

struct AttrCase {
  int fg;
  int bg;
  int attribute;
};

// Basic: colour numbers and the byte they make, both ways.
TEST(AttributesTest, PackAndUnpack) {
  const AttrCase cases[] = {
      {15, 4, 0x4F},  // bright white on red
      {31, 4, 0xCF},  // the same, blinking
      {7, 0, 0x07},   // the PC's default
      {0, 7, 0x70},   // reverse
      {16, 0, 0x80},  // blinking black on black
      {23, 1, 0x97},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute);
    EXPECT_EQ(PackAttr(c.fg, c.bg), c.attribute);
    const ColourPair pair = UnpackAttr(c.attribute);
    EXPECT_EQ(pair.fg, c.fg);
    EXPECT_EQ(pair.bg, c.bg);
  }
}

// Round trips: every colour pair survives a byte, and every byte a colour pair.
TEST(AttributesTest, RoundTrips) {
  for (int fg = 0; fg < 32; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const ColourPair back = UnpackAttr(PackAttr(fg, bg));
      EXPECT_EQ(back.fg, fg);
      EXPECT_EQ(back.bg, bg);
    }
  }
  for (int attribute = 0; attribute < 256; ++attribute) {
    const ColourPair pair = UnpackAttr(attribute);
    EXPECT_EQ(PackAttr(pair.fg, pair.bg), attribute);
  }
}

// Out of range: the formula is applied as it stands, without overflow.
TEST(AttributesTest, OutOfRangeNumbers) {
  EXPECT_EQ(PackAttr(15, 8), 0x8F);  // a background of 8 carries into the blink bit
  EXPECT_EQ(PackAttr(63, 0), 0x8F);  // only the low five bits of the foreground count
  PackAttr(INT_MAX, INT_MAX);        // must not trap under the sanitizer

  const ColourPair high = UnpackAttr(0x1CF);  // bits above the byte are ignored
  EXPECT_EQ(high.fg, 31);
  EXPECT_EQ(high.bg, 4);
  const ColourPair all = UnpackAttr(-1);
  EXPECT_EQ(all.fg, 31);
  EXPECT_GE(all.bg, 0);
  EXPECT_LE(all.bg, 7);
}

}  // namespace
}  // namespace tovrak
