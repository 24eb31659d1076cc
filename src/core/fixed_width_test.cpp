/*
 * Tests FormatRight's left padding, sign dropping and uncut digits, and CentringBlanks in both
 * rounding modes.
 */
#include "core/fixed_width.h"

#include <gtest/gtest.h>

#include <climits>

namespace tovrak {
namespace {

// Basic: blanks on the left, the sign dropped, long numbers kept whole.
TEST(FormatRightTest, Digits) {
  struct Case {
    long long value;
    int width;
    std::string text;
  };
  // LLONG_MIN tests the unsigned negation: its magnitude 9223372036854775808 exceeds LLONG_MAX yet
  // prints whole. Widths 0 and -1 add no blanks.
  const Case cases[] = {
      {5, 2, " 5"},    {0, 1, "0"},   {12, 3, " 12"}, {-7, 3, "  7"},
      {100, 2, "100"}, {42, 0, "42"}, {3, -1, "3"},   {LLONG_MIN, 2, "9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatRight(c.value, c.width), c.text) << c.value << " in " << c.width;
}

}  // namespace

namespace {

TEST(CentringTest, HalfOfWhatIsLeftHalvesToEven) {
  struct Case {
    size_t length, blanks;
  };
  // Length 46 leaves 34; its half, 17, is odd, but 34 is even, so no half blank arises and 17
  // stays.
  const Case cases[] = {{80, 0}, {90, 0}, {0, 40}, {78, 1}, {77, 2}, {75, 2}, {27, 26}, {25, 28}, {46, 17}};
  for (const Case& c : cases) EXPECT_EQ(CentringBlanks(c.length).size(), c.blanks) << c.length;
}

TEST(CentringTest, HalfBlankDroppedOnAnyWidth) {
  struct Case {
    size_t length, width, blanks;
  };
  // With the half blank dropped, 77 of 80 leaves 3 and gives 1, and 1 of 82 leaves 81 and gives
  // 40.
  const Case cases[] = {{77, 80, 1}, {75, 80, 2}, {78, 79, 0}, {79, 79, 0}, {100, 79, 0}, {1, 82, 40}, {82, 82, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CentringBlanks(c.length, c.width, HalfBlank::kDropped).size(), c.blanks) << c.length << " of " << c.width;
  }
}

}  // namespace

}  // namespace tovrak
