/*
 * Checks the banner area on a test screen: the text written, its attributes, and marked cells just
 * outside each area, which catch any write that spills over.
 */
#include "game/banners.h"

#include "game/outcome_table.h"
#include "testing/cp437_runs.h"
#include "testing/game_fixture.h"

namespace tovrak {
namespace {

using testing::Chars;

class BannersTest : public testing::GameTest {
 protected:
  const std::string shade = Chars({{176, 11}});
};

TEST_F(BannersTest, ClearBannerAreaShadesBothColumns) {
  // One mark sits in the gap between the two columns and one sits below the last shaded row. Both
  // must survive the clear.
  Mark(16, 40);
  Mark(21, 29);
  ClearBannerArea(t.session().out);
  for (int row = 16; row <= 20; ++row) {
    EXPECT_EQ(t.ScreenText(row, 29, 39), shade) << row;
    EXPECT_EQ(t.ScreenText(row, 42, 52), shade) << row;
  }
  // 0x07 is light grey on black, the fg 7 that ClearBannerArea uses.
  EXPECT_EQ(t.ScreenAttr(18, 42), 0x07);
  EXPECT_TRUE(Marked(16, 40));
  EXPECT_TRUE(Marked(21, 29));
}

// Every outcome: its rows at column 29, the other rows left shaded.
TEST_F(BannersTest, ResultBannerOfEachOutcome) {
  struct Case {
    int face;  // of the die
    std::string row17, row18, row19;
  };
  const std::string o = shade;
  const Case cases[] = {
      {1, o, "  Single   ", o},
      {2, o, "  Double   ", o},
      {3, o, "  Triple   ", o},
      {4, "   Home    ", o, "    Run    "},
      {5, "  Ground   ", o, "   Ball    "},
      {6, "    Fly    ", o, "    Ball   "},
      {7, o, "   Walk    ", o},
      {8, "  Ground   ", o, "   Ball    "},
      {9, "    Fly    ", o, "    Ball   "},
      {10, "  Strike   ", o, "    Out    "},
      {0, o, o, o},
      {11, o, o, o},
  };
  for (const Case& c : cases) {
    ClearBannerArea(t.session().out);
    // Faces 0 and 11 lie outside 1 to 10 and leave all three rows shaded.
    s.outcome = OutcomeOfFace(c.face);
    ShowResultBanner(t.session().out, s.outcome);
    EXPECT_EQ(t.ScreenText(17, 29, 39), c.row17) << c.face;
    EXPECT_EQ(t.ScreenText(18, 29, 39), c.row18) << c.face;
    EXPECT_EQ(t.ScreenText(19, 29, 39), c.row19) << c.face;
  }
  s.outcome = Outcome::kWalk;
  ShowResultBanner(t.session().out, s.outcome);
  // 0x9F breaks down as blink 0x80, background 1 (blue) 0x10, and foreground 15 0x0F.
  EXPECT_EQ(t.ScreenAttr(18, 30), 0x9F);  // bright white on blue, blinking
}

TEST_F(BannersTest, PlayBannerAndPromptLine) {
  ShowBanner(t.session().out, {{17, " Sacrifice "}, {19, "    Fly    "}}, 42);
  EXPECT_EQ(t.ScreenText(17, 42, 52), " Sacrifice ");
  EXPECT_EQ(t.ScreenText(19, 42, 52), "    Fly    ");
  // 0x4F comes from ShowBanner's default background 4 in the high nibble and foreground 15.
  EXPECT_EQ(t.ScreenAttr(17, 42), 0x4F);

  Mark(22, 28);
  Mark(22, 55);
  // A stray character inside the prompt line, which the clear must blank.
  t.screen().Set(22, 40, {'Q', 0x4F});
  ClearPromptLine(t.session().out);
  EXPECT_EQ(t.ScreenText(22, 29, 54), std::string(26, ' '));
  EXPECT_TRUE(Marked(22, 28));
  EXPECT_TRUE(Marked(22, 55));
}

}  // namespace
}  // namespace tovrak
