#include "core/format_right.h"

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
  const Case cases[] = {
      {5, 2, " 5"},    {0, 1, "0"},   {12, 3, " 12"}, {-7, 3, "  7"},
      {100, 2, "100"}, {42, 0, "42"}, {3, -1, "3"},   {LLONG_MIN, 2, "9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatRight(c.value, c.width), c.text) << c.value << " in " << c.width;
}

}  // namespace
}  // namespace tovrak
