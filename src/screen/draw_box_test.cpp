/*
 * Draws boxes on a TestDoor and reads back the sysop's screen and the caller's bytes. The cases
 * cover title placement and dropping, each style's border characters, filling, and shadows copied
 * from the cells beside and below the box. Expected rows are built with Chars from (character,
 * count) runs.
 */
#include "screen/draw_box.h"

#include <gtest/gtest.h>

#include "screen/display_text.h"
#include "testing/cp437_runs.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

using testing::Chars;

class DrawBoxTest : public ::testing::Test {
 protected:
  testing::TestDoor t;
  Output& out = t.session().out;
};

// Titles: centred between joints, or dropped when they do not fit.
TEST_F(DrawBoxTest, TitleBetweenJoints) {
  // Width 29 and the 8-character padded title leave 21 spare: 9 horizontals on the left and 10 on
  // the right, so the title starts at column 21.
  DrawBox(out, {.top = 5, .left = 10, .bottom = 10, .right = 40, .style = 2, .titleFg = 14}, "Scores");
  const std::string top = Chars({{201, 1}, {205, 9}, {181, 1}}) + " Scores " + Chars({{198, 1}, {205, 10}, {187, 1}});
  EXPECT_EQ(top.size(), 31u);
  EXPECT_EQ(t.ScreenText(5, 10, 40), top);
  EXPECT_EQ(t.ScreenAttr(5, 21), 0x0E);
  EXPECT_EQ(t.ScreenText(7, 10, 10), Chars({{186, 1}}));
  EXPECT_EQ(t.ScreenText(7, 40, 40), Chars({{186, 1}}));
  EXPECT_EQ(t.ScreenText(10, 10, 40), Chars({{200, 1}, {205, 29}, {188, 1}}));
  // The caller receives the same top line: three pieces, the title in its own colour.
  const std::string sent = t.TakeCallerBytes();
  EXPECT_NE(sent.find("\x1b[5;10f\x1b[1;37;40m" + Chars({{201, 1}, {205, 9}, {181, 1}}) + "\x1b[0m"),
            std::string::npos);
  EXPECT_NE(sent.find("\x1b[5;21f\x1b[1;33;40m Scores \x1b[0m"), std::string::npos);
}

TEST_F(DrawBoxTest, TitleTooLongIsDropped) {
  // Width 29 takes titles of at most 25 characters; titles of 26 and 40 leave the plain top line.
  for (const std::string& tooLong : {std::string(26, 'T'), std::string(40, 'T')}) {
    DrawBox(out, {.top = 5, .left = 10, .bottom = 10, .right = 40, .style = 1}, tooLong);
    EXPECT_EQ(t.ScreenText(5, 10, 40), Chars({{218, 1}, {196, 29}, {191, 1}}));
  }
  DrawBox(out, {.top = 5, .left = 10, .bottom = 10, .right = 40, .style = 1}, std::string(25, 'T'));
  // A 25-character title fits with no horizontal run: the joints sit at 11 and 39, with the padded
  // title in 12..38.
  EXPECT_EQ(t.ScreenText(5, 12, 38), " " + std::string(25, 'T') + " ");
}

// Styles: corners and sides of each; any other style is blank.
TEST_F(DrawBoxTest, Styles) {
  struct Case {
    int style;
    std::string top, side, bottom;
  };
  const Case cases[] = {
      {1, Chars({{218, 1}, {196, 2}, {191, 1}}), Chars({{179, 1}}), Chars({{192, 1}, {196, 2}, {217, 1}})},
      {3, Chars({{214, 1}, {196, 2}, {183, 1}}), Chars({{186, 1}}), Chars({{211, 1}, {196, 2}, {189, 1}})},
      {4, Chars({{213, 1}, {205, 2}, {184, 1}}), Chars({{179, 1}}), Chars({{212, 1}, {205, 2}, {190, 1}})},
      {0, "    ", " ", "    "},
  };
  for (const Case& c : cases) {
    // Cleared between cases so the cells hold only this case's box.
    ClearScreen(out, 0);
    DrawBox(out, {.top = 2, .left = 2, .bottom = 4, .right = 5, .style = c.style});
    EXPECT_EQ(t.ScreenText(2, 2, 5), c.top) << c.style;
    EXPECT_EQ(t.ScreenText(3, 5, 5), c.side) << c.style;
    EXPECT_EQ(t.ScreenText(4, 2, 5), c.bottom) << c.style;
  }
}

// Fill: only when a fill colour is given.
TEST_F(DrawBoxTest, FillOrLeaveTheInside) {
  DisplayText(out, "keep", {.row = 3, .col = 3});
  // Both fill colours are 0, so the inside is not touched.
  DrawBox(out, {.top = 2, .left = 2, .bottom = 4, .right = 8, .style = 1});
  EXPECT_EQ(t.ScreenText(3, 3, 6), "keep");
  DrawBox(out, {.top = 2, .left = 2, .bottom = 4, .right = 8, .style = 1, .fillFg = 1, .fillBg = 4, .fillChar = 176});
  EXPECT_EQ(t.ScreenText(3, 3, 7), Chars({{176, 5}}));
  // The attribute is bg << 4 | fg: background 4 and foreground 1 give 0x41.
  EXPECT_EQ(t.ScreenAttr(3, 3), 0x41);
  EXPECT_EQ(t.screen().Attr(), 0x41);
}

// Shadow: what is on the screen beside and below the box, dimmed.
TEST_F(DrawBoxTest, ShadowReadsTheScreen) {
  DisplayText(out, "QQQQQQQQQQ", {.fg = 14, .row = 3, .col = 1});
  DisplayText(out, "WWWWWWWWWW", {.fg = 2, .row = 5, .col = 1});
  // The shadow covers columns 7..8 of rows 2..4 and columns 3..8 of row 5. Each stretch takes one
  // foreground, dimmed from the colour of its last cell.
  DrawBox(out, {.top = 1, .left = 1, .bottom = 4, .right = 6, .style = 1, .shadowColour = 0});
  EXPECT_EQ(t.ScreenText(3, 7, 8), "QQ");
  EXPECT_EQ(t.ScreenAttr(3, 7), 0x06);  // yellow dims to brown
  EXPECT_EQ(t.ScreenText(5, 3, 8), "WWWWWW");
  EXPECT_EQ(t.ScreenAttr(5, 3), 0x08);  // a dark colour becomes dark grey
  // Columns 1 and 2 lie left of the lower shadow and keep their own colour.
  EXPECT_EQ(t.ScreenText(5, 1, 2), "WW");
  EXPECT_EQ(t.ScreenAttr(5, 1), 0x02);
}

TEST_F(DrawBoxTest, ShadowStaysInsideTheTextArea) {
  // Shadow columns 80 and 81 are cut to 80, and the row below would be 24, so it is skipped. The
  // remaining cell gets background 1 and dark grey.
  DrawBox(out, {.top = 20, .left = 70, .bottom = 23, .right = 79, .style = 2, .shadowColour = 1});
  EXPECT_EQ(t.ScreenText(23, 70, 79), Chars({{200, 1}, {205, 8}, {188, 1}}));
  EXPECT_EQ(t.ScreenAttr(21, 80), 0x18);
}

}  // namespace
}  // namespace tovrak
