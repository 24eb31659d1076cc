/*
 * Checks that WinPctText gives five characters for every record, from no games at all to a
 * near-perfect one, and that ShownWinPct blanks only a leading "0".
 */
#include "core/format_win_pct.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

TEST(FormatWinPctTest, FiveCharacters) {
  struct Case {
    int won, lost;
    const char* text;
  };
  // The 9999-1 case pins the cap: .9999 plus the half-thousandth is 1.0004, which must read
  // "1.000", not " .000" cut from its digits.
  const Case cases[] = {
      {0, 0, "0.000"}, {0, 7, "0.000"}, {5, 0, "1.000"},  {3, 1, " .750"},  {1, 2, " .333"},
      {1, 10, " .091"}, {1, 1, " .500"}, {999, 1, " .999"}, {9999, 1, "1.000"}, {2, 3, " .400"},
  };
  for (const Case& c : cases) EXPECT_EQ(WinPctText(c.won, c.lost), c.text) << c.won << "-" << c.lost;
}

TEST(FormatWinPctTest, ShownWithoutALeadingZero) {
  EXPECT_EQ(ShownWinPct("0.000"), " .000");
  EXPECT_EQ(ShownWinPct(" .667"), " .667");
  EXPECT_EQ(ShownWinPct("1.000"), "1.000");
  EXPECT_EQ(ShownWinPct(""), "");
}

}  // namespace
}  // namespace tovrak
