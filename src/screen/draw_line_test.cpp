/*
 * Tests DrawLine on the shared test door: the clamped and clipped place it returns, the end
 * characters for each caps and kind, the crossing characters where lines meet, and that the cursor
 * goes back to where it was. Each table case clears the screen first, so lines left over from an
 * earlier case don't turn into crossings.
 */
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
  Output& out = t.session().out;
};

TEST_F(DrawLineTest, PositionAndLengthAreCorrected) {
  // Row 30 clamps to 22. Column 70 plus length 20 passes 80, so the length becomes 10 and column
  // 80 stays blank.
  const LinePlace horizontal = DrawLine(out, 30, 70, 20, LineDirection::kHorizontal, 0, 1, 7, 0);
  EXPECT_EQ(horizontal.row, 22);
  EXPECT_EQ(horizontal.col, 70);
  EXPECT_EQ(horizontal.length, 10);
  EXPECT_EQ(t.ScreenText(22, 70, 80), Chars({{196, 10}, {' ', 1}}));

  // Length 1 grows to 2, so rows 20 and 21 both get the kind 2 character.
  const LinePlace vertical = DrawLine(out, 20, 5, 1, LineDirection::kVertical, 0, 2, 7, 0);
  EXPECT_EQ(vertical.length, 2);
  EXPECT_EQ(t.ScreenText(21, 5, 5), Chars({{186, 1}}));
}

// Caps: the kind of line the ends join.
TEST_F(DrawLineTest, CapsByKind) {
  struct Case {
    int caps, kind;
    std::string horizontal, vertical;
  };
  // Each case gives the horizontal line at row 2, columns 2 to 5, and the vertical line at column
  // 10, rows 5 to 8. Caps 1 with kind 1 has no table entry, so that case checks the default
  // characters.
  const Case cases[] = {
      {0, 2, Chars({{205, 4}}), Chars({{186, 1}, {186, 1}, {186, 1}, {186, 1}})},
      {1, 2, Chars({{198, 1}, {205, 2}, {181, 1}}), Chars({{210, 1}, {186, 1}, {186, 1}, {208, 1}})},
      {2, 1, Chars({{199, 1}, {196, 2}, {182, 1}}), Chars({{209, 1}, {179, 1}, {179, 1}, {207, 1}})},
      {2, 2, Chars({{204, 1}, {205, 2}, {185, 1}}), Chars({{203, 1}, {186, 1}, {186, 1}, {202, 1}})},
      {1, 1, Chars({{195, 1}, {196, 2}, {180, 1}}), Chars({{194, 1}, {179, 1}, {179, 1}, {193, 1}})},
  };
  for (const Case& c : cases) {
    ClearScreen(out, 0);
    DrawLine(out, 2, 2, 4, LineDirection::kHorizontal, c.caps, c.kind, 7, 0);
    EXPECT_EQ(t.ScreenText(2, 2, 5), c.horizontal) << c.caps << "," << c.kind;
    DrawLine(out, 5, 10, 4, LineDirection::kVertical, c.caps, c.kind, 7, 0);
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
  // The vertical line covers rows 5 to 10 at column 10 and the horizontal line covers row 7,
  // columns 5 to 14, so they meet at row 7, column 10. For example, a kind 1 line drawn over kind
  // 2 gives 215.
  const Case cases[] = {{2, 1, 215}, {2, 2, 206}, {1, 1, 197}, {1, 2, 216}};
  for (const Case& c : cases) {
    ClearScreen(out, 0);
    DrawLine(out, 5, 10, 6, LineDirection::kVertical, 0, c.firstKind, 7, 0);
    DrawLine(out, 7, 5, 10, LineDirection::kHorizontal, 0, c.secondKind, 7, 0);
    EXPECT_EQ(t.screen().At(7, 10).ch, c.crossing) << c.firstKind << " then " << c.secondKind;
  }
  // And a vertical line over horizontal ones.
  ClearScreen(out, 0);
  // The vertical line at column 4 crosses the kind 2 horizontal line at row 3. A single line over
  // 205 gives 216.
  DrawLine(out, 3, 1, 10, LineDirection::kHorizontal, 0, 2, 7, 0);
  DrawLine(out, 1, 4, 5, LineDirection::kVertical, 0, 1, 7, 0);
  EXPECT_EQ(t.screen().At(3, 4).ch, 216);
}

TEST_F(DrawLineTest, CursorGoesBackWhereItWas) {
  out.CurRow = 4;
  out.CurCol = 9;
  DrawLine(out, 10, 10, 5, LineDirection::kHorizontal, 0, 1, 7, 0);
  EXPECT_EQ(t.ScreenText(10, 10, 14), Chars({{196, 5}}));
  const std::string sent = t.TakeCallerBytes();
  EXPECT_EQ(out.CurRow, 4);
  EXPECT_EQ(out.CurCol, 9);
  // The restoring write is the last thing sent: the final cursor move is to row 4, column 9, and
  // only colour codes follow it.
  EXPECT_EQ(sent.substr(sent.rfind("\x1b[4;9f")), "\x1b[4;9f\x1b[1;37;40m\x1b[0m");
}

}  // namespace
}  // namespace tovrak
