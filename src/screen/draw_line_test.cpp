#include "screen/draw_line.h"

#include <gtest/gtest.h>

#include "screen/display_text.h"
#include "testing/cp437_runs.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

using testing::Chars;

class DrawLineTest : public ::testing::Test {
 protected:
  testing::TestDoor t;
  Door& door = t.door();
};

TEST_F(DrawLineTest, PositionAndLengthAreCorrected) {
  int row = 30, col = 70, length = 20;
  DrawLine(door, row, col, length, "h", 0, 1, 7, 0);
  EXPECT_EQ(row, 22);
  EXPECT_EQ(col, 70);
  EXPECT_EQ(length, 10);
  EXPECT_EQ(t.ScreenText(22, 70, 80), Chars({{196, 10}, {' ', 1}}));

  row = 20, col = 5, length = 1;
  DrawLine(door, row, col, length, "V", 0, 2, 7, 0);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(t.ScreenText(21, 5, 5), Chars({{186, 1}}));
}

// Caps: the kind of line the ends join.
TEST_F(DrawLineTest, CapsByKind) {
  struct Case {
    int caps, kind;
    std::string horizontal, vertical;
  };
  const Case cases[] = {
      {0, 2, Chars({{205, 4}}), Chars({{186, 1}, {186, 1}, {186, 1}, {186, 1}})},
      {1, 2, Chars({{198, 1}, {205, 2}, {181, 1}}), Chars({{210, 1}, {186, 1}, {186, 1}, {208, 1}})},
      {2, 1, Chars({{199, 1}, {196, 2}, {182, 1}}), Chars({{209, 1}, {179, 1}, {179, 1}, {207, 1}})},
      {2, 2, Chars({{204, 1}, {205, 2}, {185, 1}}), Chars({{203, 1}, {186, 1}, {186, 1}, {202, 1}})},
      {1, 1, Chars({{195, 1}, {196, 2}, {180, 1}}), Chars({{194, 1}, {179, 1}, {179, 1}, {193, 1}})},
  };
  for (const Case& c : cases) {
    ClearScreen(door, 0);
    int row = 2, col = 2, length = 4;
    DrawLine(door, row, col, length, "H", c.caps, c.kind, 7, 0);
    EXPECT_EQ(t.ScreenText(2, 2, 5), c.horizontal) << c.caps << "," << c.kind;
    row = 5, col = 10, length = 4;
    DrawLine(door, row, col, length, "v", c.caps, c.kind, 7, 0);
    std::string vertical;
    for (int r = 5; r <= 8; ++r) vertical += t.ScreenText(r, 10, 10);
    EXPECT_EQ(vertical, c.vertical) << c.caps << "," << c.kind;
  }
}

// Crossings: a line drawn over another joins it.
TEST_F(DrawLineTest, Crossings) {
  struct Case {
    int firstKind, secondKind;
    uint8_t crossing;
  };
  const Case cases[] = {{2, 1, 215}, {2, 2, 206}, {1, 1, 197}, {1, 2, 216}};
  for (const Case& c : cases) {
    ClearScreen(door, 0);
    int row = 5, col = 10, length = 6;
    DrawLine(door, row, col, length, "V", 0, c.firstKind, 7, 0);
    row = 7, col = 5, length = 10;
    DrawLine(door, row, col, length, "H", 0, c.secondKind, 7, 0);
    EXPECT_EQ(t.screen().At(7, 10).ch, c.crossing) << c.firstKind << " then " << c.secondKind;
  }
  // And a vertical line over horizontal ones.
  ClearScreen(door, 0);
  int row = 3, col = 1, length = 10;
  DrawLine(door, row, col, length, "H", 0, 2, 7, 0);
  row = 1, col = 4, length = 5;
  DrawLine(door, row, col, length, "V", 0, 1, 7, 0);
  EXPECT_EQ(t.screen().At(3, 4).ch, 216);
}

TEST_F(DrawLineTest, BadDirectionShowsTheErrorAndDrawsNothing) {
  door.CurRow = 4;
  door.CurCol = 9;
  int row = 10, col = 10, length = 5;
  DrawLine(door, row, col, length, "X", 0, 1, 7, 0);
  EXPECT_EQ(t.ScreenText(10, 10, 14), "     ");
  const std::string sent = t.TakeCallerBytes();
  EXPECT_NE(sent.find("Invalid Direction! Must be H or V string variable."), std::string::npos);
  // The cursors go back where they were.
  EXPECT_EQ(door.CurRow, 4);
  EXPECT_EQ(door.CurCol, 9);
  EXPECT_EQ(sent.substr(sent.rfind("\x1b[4;9f")), "\x1b[4;9f\x1b[1;37;40m\x1b[0m");
}

}  // namespace
}  // namespace tovrak
