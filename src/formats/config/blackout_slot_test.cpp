/*
 * Runs ReadBlackoutSlot over a table of slots and checks the kind of each, and the times only for
 * periods.
 */
#include "formats/config/blackout_slot.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

using Kind = BlackoutSlotKind;

TEST(BlackoutSlotTest, ReadsPeriodsEmptySlotsAndMalformedOnes) {
  struct Case {
    const char* text;
    Kind kind;
    int start, end;
  };
  // "-100/0200" is malformed because the sign fails the digit check, though stoi alone would read
  // it. "XXXX/0200" shows the placeholder counts only when it is whole. "0900/0900" shows that
  // equal times still make a period.
  const Case cases[] = {
      {"XXXX/YYYY", Kind::kEmpty, 0, 0},       {"xxxx/yyyy", Kind::kEmpty, 0, 0},
      {"", Kind::kEmpty, 0, 0},                {"   ", Kind::kEmpty, 0, 0},
      {"1300/1400", Kind::kPeriod, 1300, 1400}, {" 0100/0230  ", Kind::kPeriod, 100, 230},
      {"2200/0600", Kind::kPeriod, 2200, 600},  // across midnight
      {"0000/2359", Kind::kPeriod, 0, 2359},   {"0900/0900", Kind::kPeriod, 900, 900},
      {"2400/0100", Kind::kMalformed, 0, 0},   {"0160/0200", Kind::kMalformed, 0, 0},
      {"13:0/1400", Kind::kMalformed, 0, 0},   {"1300-1400", Kind::kMalformed, 0, 0},
      {"1300/140", Kind::kMalformed, 0, 0},    {"1300/14000", Kind::kMalformed, 0, 0},
      {"-100/0200", Kind::kMalformed, 0, 0},   {"XXXX/0200", Kind::kMalformed, 0, 0},
  };
  for (const Case& c : cases) {
    const BlackoutSlot slot = ReadBlackoutSlot(c.text);
    EXPECT_EQ(slot.kind, c.kind) << c.text;
    // The 0, 0 in the empty and malformed cases are never compared.
    if (c.kind != Kind::kPeriod) continue;
    EXPECT_EQ(slot.period.start, c.start) << c.text;
    EXPECT_EQ(slot.period.end, c.end) << c.text;
  }
}

}  // namespace
}  // namespace tovrak
