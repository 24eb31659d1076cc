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
    int attribute = -1;
    PackAttr(c.fg, c.bg, attribute);
    EXPECT_EQ(attribute, c.attribute);
    int fg = -1;
    int bg = -1;
    UnpackAttr(fg, bg, c.attribute);
    EXPECT_EQ(fg, c.fg);
    EXPECT_EQ(bg, c.bg);
  }
}

// Round trips: every colour pair survives a byte, and every byte a colour pair.
TEST(AttributesTest, RoundTrips) {
  for (int fg = 0; fg < 32; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      int attribute = 0;
      PackAttr(fg, bg, attribute);
      int fgBack = -1;
      int bgBack = -1;
      UnpackAttr(fgBack, bgBack, attribute);
      EXPECT_EQ(fgBack, fg);
      EXPECT_EQ(bgBack, bg);
    }
  }
  for (int attribute = 0; attribute < 256; ++attribute) {
    int fg = 0;
    int bg = 0;
    UnpackAttr(fg, bg, attribute);
    int back = -1;
    PackAttr(fg, bg, back);
    EXPECT_EQ(back, attribute);
  }
}

// Out of range: the formula is applied as it stands, without overflow.
TEST(AttributesTest, OutOfRangeNumbers) {
  int attribute = 0;
  PackAttr(15, 8, attribute);  // a background of 8 carries into the blink bit
  EXPECT_EQ(attribute, 0x8F);
  PackAttr(63, 0, attribute);  // only the low five bits of the foreground count
  EXPECT_EQ(attribute, 0x8F);
  PackAttr(INT_MAX, INT_MAX, attribute);  // must not trap under the sanitizer

  int fg = 0;
  int bg = 0;
  UnpackAttr(fg, bg, 0x1CF);  // bits above the byte are ignored
  EXPECT_EQ(fg, 31);
  EXPECT_EQ(bg, 4);
  UnpackAttr(fg, bg, -1);
  EXPECT_EQ(fg, 31);
  EXPECT_GE(bg, 0);
  EXPECT_LE(bg, 7);
}

}  // namespace
}  // namespace tovrak
