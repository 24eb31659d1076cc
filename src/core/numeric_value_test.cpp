#include "core/numeric_value.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

TEST(NumericValueTest, LeadingNumberRoundedHalfToEven) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      // Basic:
      {"3", 3}, {"  45  ", 45}, {"-7", -7}, {"+8", 8}, {"100 minutes", 100},
      // Blanks inside the number are skipped:
      {" 1 2", 12},
      // Rounding, halves to the even neighbour:
      {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"4.49", 4}, {"0.5", 0}, {"1.5", 2},
      // No number:
      {"", 0}, {"abc", 0}, {"-", 0}, {".", 0}, {"COM1:", 0},
      // Stops at the first character that cannot continue the number:
      {"12ab", 12}, {"1.2.3", 1}, {"5-3", 5},
      // Held within 32 bits:
      {"99999999999", 2147483647}, {"-99999999999", -2147483648},
  };
  for (const Case& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumericValueTest, ClampTo16) {
  EXPECT_EQ(ClampTo16(40000), 32767);
  EXPECT_EQ(ClampTo16(-40000), -32768);
  EXPECT_EQ(ClampTo16(-5), -5);
}

}  // namespace
}  // namespace tovrak
