#include "dropfiles/expiration_day.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

TEST(ExpirationDayTest, DayNumbers) {
  const struct {
    const char* yymmdd;
    int32_t day;
  } cases[] = {
      // Basic:
      {"991231", 99 * 36525 / 100 + 31 + 334},
      {"000101", 1},
      {"260315", 9496 + 15 + 59},  // 26 * 36525 / 100 = 9496.5, the half dropped
      {"960229", 35064 + 29 + 31},
      // No leap day, whatever the year:
      {"960301", 35064 + 1 + 59},
      // A month outside 1..12 adds nothing:
      {"991331", 36159 + 31},
      {"990031", 36159 + 31},
      // Text that is no date:
      {"", 0},
      {"      ", 0},
      {"ABCDEF", 0},
      {"99", 36159},
      {"-90101", -3287 + 1},  // the remainder dropped toward 0
  };
  for (const auto& c : cases) EXPECT_EQ(ExpirationDayNumber(c.yymmdd), c.day) << c.yymmdd;
}

}  // namespace
}  // namespace tovrak
