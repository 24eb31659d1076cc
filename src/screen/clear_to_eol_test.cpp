/*
 * Checks ClearToEol through a TestDoor: the caller's exact bytes, the sysop's screen and the
 * door's cursor afterwards, and that positions outside rows 1..23 or columns 1..80 send nothing
 * and change nothing.
 */
#include "screen/clear_to_eol.h"

#include <gtest/gtest.h>

#include "screen/display_text.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

class ClearToEolTest : public ::testing::Test {
 protected:
  testing::TestDoor t;
  Output& out = t.session().out;
};

TEST_F(ClearToEolTest, ErasesTheRestOfTheLineOnBothSides) {
  DisplayText(out, std::string(80, 'x'), {.row = 23, .col = 1});
  DisplayText(out, "above", {.row = 22, .col = 1});
  t.TakeCallerBytes();
  ClearToEol(out, 23, 41, 1);
  // Three pieces: an empty positioning text at 23,41, the erase in background 1, then an empty
  // text at CurRow, CurCol, which the first piece had already set to 23,41.
  EXPECT_EQ(t.TakeCallerBytes(), "\x1b[23;41f\x1b[1;37;40m\x1b[0m" + std::string("\x1b[1;37;44m\x1b[0K") +
                                     "\x1b[23;41f\x1b[1;37;40m\x1b[0m");
  EXPECT_EQ(t.ScreenText(23, 1, 40), std::string(40, 'x'));
  EXPECT_EQ(t.ScreenText(23, 41, 80), std::string(40, ' '));
  EXPECT_EQ(t.ScreenAttr(23, 41), 0x1F);
  // The sysop's screen did not scroll.
  EXPECT_EQ(t.ScreenText(22, 1, 5), "above");
  EXPECT_EQ(out.CurRow, 23);
  EXPECT_EQ(out.CurCol, 41);
}

TEST_F(ClearToEolTest, OutsideTheTextAreaNothingHappens) {
  DisplayText(out, "xx", {.row = 23, .col = 1});
  t.TakeCallerBytes();
  struct Case {
    int row, col;
  };
  // Row 24 is a status row; each of the others lies off the screen.
  for (const Case& c : {Case{24, 1}, Case{0, 1}, Case{23, 0}, Case{23, 81}}) {
    ClearToEol(out, c.row, c.col, 0);
    EXPECT_EQ(t.TakeCallerBytes(), "") << c.row << "," << c.col;
  }
  EXPECT_EQ(t.ScreenText(23, 1, 2), "xx");
}

}  // namespace
}  // namespace tovrak
