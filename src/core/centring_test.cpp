/*
 * Checks CentringBlanks at the default 80 columns with rounding to even, and at other widths with
 * the half blank dropped.
 */
#include "core/centring.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

TEST(CentringTest, HalfOfWhatIsLeftHalvesToEven) {
  struct Case {
    size_t length, blanks;
  };
  // Length 77 leaves 3 columns; half is 1, odd from an odd remainder, so it becomes 2. Length 25
  // leaves 55, so 27 becomes 28.
  const Case cases[] = {{80, 0}, {90, 0}, {0, 40}, {78, 1}, {77, 2}, {75, 2}, {27, 26}, {25, 28}, {46, 17}};
  for (const Case& c : cases) EXPECT_EQ(CentringBlanks(c.length).size(), c.blanks) << c.length;
}

TEST(CentringTest, HalfBlankDroppedOnAnyWidth) {
  struct Case {
    size_t length, width, blanks;
  };
  const Case cases[] = {{77, 80, 1}, {75, 80, 2}, {78, 79, 0}, {79, 79, 0}, {100, 79, 0}, {1, 82, 40}, {82, 82, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CentringBlanks(c.length, c.width, HalfBlank::kDropped).size(), c.blanks) << c.length << " of " << c.width;
  }
}

}  // namespace
}  // namespace tovrak
