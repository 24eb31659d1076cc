#include "game/play_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/banners.h"
#include "game/bases.h"
#include "screen/display_text.h"
#include "testing/banner_area.h"
#include "testing/rules_fixture.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

using testing::BannerAreaClear;

// Made-up plays drawn on a test door: what each shows, and when it pauses.
class PlayViewTest : public ::testing::Test {
 protected:
  // The state after the play, an empty banner area and marks in the cells a
  // play may or may not draw: the outs, the hits and the caller's runs.
  void Start(int inning, int bases, int outs) {
    s = testing::HalfInning(inning, bases, outs);
    ClearBannerArea(t.session().out);
    for (auto [row, col] : {std::pair{4, 58}, {4, 53}, {4, 48}, {15, 23}}) t.screen().Set(row, col, {'X', 0x07});
    t.TakeCallerBytes();
    outsAtPause.clear();
  }
  void Show(Play play, int runs = 0) { ShowPlay(screen, {.play = play, .runs = runs}, s); }
  bool Marked(int row, int col) { return t.screen().At(row, col).ch == 'X'; }
  std::string Rows(int col) {
    return t.ScreenText(17, col, col + 10) + "|" + t.ScreenText(18, col, col + 10) + "|" + t.ScreenText(19, col, col + 10);
  }
  std::string Sent(int row, int col, int fg, int bg, const std::string& text) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "f" + AnsiColourSequence(t.session().out, fg, bg) +
           text;
  }

  testing::TestDoor t;
  GameState s;
  std::vector<std::string> outsAtPause;  // the outs cell at each pause
  PlayScreen screen{t.session().out, [this] { outsAtPause.push_back(t.ScreenText(4, 58, 58)); }};
  const std::string shade = testing::BannerShade();
};

// The plays of a roll: banners at column 42, the pause, and whether the outs
// are shown before or after it.
TEST_F(PlayViewTest, RollPlays) {
  const std::string o = shade;
  struct Case {
    Play play;
    std::string rows;                      // rows 17 to 19 at column 42
    std::vector<std::string> outsAtPause;  // "X": not shown yet
    bool outsShown, hitsShown;
  };
  const Case cases[] = {
      {Play::kNothing, o + "|" + o + "|" + o, {}, false, false},
      {Play::kHit, o + "|" + o + "|" + o, {}, false, true},
      {Play::kWalk, o + "|" + o + "|" + o, {}, false, false},
      {Play::kOut, o + "|" + o + "|" + o, {}, true, false},
      {Play::kDoublePlay, "   Double  |" + o + "|    Play   ", {"2"}, true, false},
      {Play::kRunnersMoveUp, "  Runners  |    Move   |     Up    ", {"X"}, true, false},
      {Play::kRunnersHolding, " Runner(s) |" + o + "|  Holding  ", {"X"}, true, false},
      {Play::kFlyRunnersHolding, " Runner(s) |" + o + "|  Holding  ", {"2"}, true, false},
      {Play::kSacrificeFly, " Sacrifice |" + o + "|    Fly    ", {"X"}, true, false},
  };
  for (const Case& c : cases) {
    Start(4, kFirst, 2);
    s.userHits = 7;
    Show(c.play);
    const int play = static_cast<int>(c.play);
    EXPECT_EQ(Rows(42), c.rows) << play;
    EXPECT_EQ(outsAtPause, c.outsAtPause) << play;
    EXPECT_EQ(t.ScreenText(4, 58, 58), c.outsShown ? "2" : "X") << play;
    EXPECT_EQ(t.ScreenText(4, 52, 53), c.hitsShown ? " 7" : " X") << play;
    EXPECT_TRUE(Marked(15, 23)) << play;  // the turn loop redraws the runners after a roll
    EXPECT_TRUE(Marked(4, 48)) << play;
  }
  EXPECT_EQ(t.ScreenAttr(17, 42), 0x4F);
}

TEST_F(PlayViewTest, NoBuntClearsTheMenu) {
  Start(6, kFirst, 0);
  DisplayText(t.session().out, "1-Sacrifice", {.fg = 14, .row = 17, .col = 42});
  Show(Play::kNoBunt);
  EXPECT_TRUE(BannerAreaClear(t));
  EXPECT_TRUE(outsAtPause.empty());
  EXPECT_TRUE(Marked(4, 58));
}

TEST_F(PlayViewTest, SacrificeNotOffered) {
  Start(6, kThird, 0);
  Show(Play::kSacrificeNotOffered);
  EXPECT_NE(t.TakeCallerBytes().find(Sent(22, 29, 15, 4, " INVALID CHOICE ! ")), std::string::npos);
  EXPECT_EQ(t.ScreenText(22, 29, 54), std::string(26, ' '));
  EXPECT_EQ(outsAtPause, std::vector<std::string>{"X"});
  EXPECT_TRUE(Marked(4, 58));
}

// Sacrifice and squeeze: the banner, the pause, then the outs and the runners.
TEST_F(PlayViewTest, Bunts) {
  Start(6, kSecond, 1);
  Show(Play::kSacrifice);
  const std::string sent = t.TakeCallerBytes();
  EXPECT_NE(sent.find(Sent(17, 35, 10, 0, " Sacrifice ")), std::string::npos);
  EXPECT_NE(sent.find(Sent(19, 34, 10, 0, " Successful")), std::string::npos);
  EXPECT_TRUE(BannerAreaClear(t));  // cleared after the runners are drawn
  EXPECT_EQ(outsAtPause, std::vector<std::string>{"X"});
  EXPECT_EQ(t.ScreenText(4, 58, 58), "1");
  EXPECT_EQ(t.screen().At(15, 23).ch, ' ');
  EXPECT_EQ(t.screen().At(8, 14).ch, 2);

  Start(6, kFirst | kSecond, 1);
  Show(Play::kRunnerThrownOut);
  EXPECT_EQ(t.ScreenText(17, 34, 44) + t.ScreenText(18, 34, 44) + t.ScreenText(19, 34, 44),
            "   Runner     Thrown      Out    ");
  EXPECT_EQ(outsAtPause, std::vector<std::string>{"X"});
  EXPECT_EQ(t.ScreenText(4, 58, 58), "1");
  EXPECT_EQ(t.screen().At(15, 23).ch, 2);

  Start(6, kFirst, 2);
  s.inningRuns = 1;
  s.userRuns = 1;
  Show(Play::kSqueeze, 1);
  EXPECT_EQ(t.ScreenText(17, 34, 44) + "|" + t.ScreenText(19, 34, 44), "  Squeeze  |Successful ");
  EXPECT_EQ(t.ScreenAttr(17, 34), 0x0A);
  EXPECT_EQ(t.ScreenText(4, 30, 31) + "|" + t.ScreenText(4, 47, 48), " 1| 1");
  EXPECT_EQ(outsAtPause, std::vector<std::string>{"X"});
  EXPECT_EQ(t.ScreenText(4, 58, 58), "2");
  EXPECT_EQ(t.screen().At(15, 23).ch, 2);
}

// The failed squeeze: the runners are drawn unless it was the third out.
TEST_F(PlayViewTest, SqueezeOut) {
  for (int outs : {2, 3}) {
    Start(6, kFirst | kSecond, outs);
    Show(Play::kSqueezeOut);
    EXPECT_EQ(t.ScreenText(18, 42, 52), "   O U T   ") << outs;
    EXPECT_EQ(t.ScreenText(17, 42, 52), shade) << outs;
    EXPECT_EQ(outsAtPause, std::vector<std::string>{"X"});
    EXPECT_EQ(t.ScreenText(4, 58, 58), std::to_string(outs));
    EXPECT_EQ(Marked(15, 23), outs == 3) << outs;
    EXPECT_TRUE(Marked(4, 48));
  }
}

// Steals: the runners first, then the banner and the pause; a run home is shown at once.
TEST_F(PlayViewTest, Steals) {
  for (int runs : {0, 1}) {
    Start(2, kSecond, 1);
    s.inningRuns = runs;
    s.userRuns = 4 + runs;
    Show(Play::kStolen, runs);
    EXPECT_EQ(t.ScreenText(17, 34, 44) + "|" + t.ScreenText(19, 34, 44), "    Base   |   Stolen  ");
    EXPECT_EQ(t.ScreenText(18, 42, 52), shade);
    EXPECT_EQ(t.screen().At(8, 14).ch, 2);
    EXPECT_EQ(t.screen().At(15, 23).ch, ' ');
    EXPECT_EQ(outsAtPause, std::vector<std::string>{"X"});
    EXPECT_TRUE(Marked(4, 58));
    if (runs != 0) {
      EXPECT_EQ(t.ScreenText(4, 14, 15) + "|" + t.ScreenText(4, 47, 48), " 1| 5");
    } else {
      EXPECT_TRUE(Marked(4, 48));
    }
  }

  Start(2, kFirst, 2);
  Show(Play::kCaughtStealing);
  EXPECT_EQ(t.ScreenText(17, 34, 44) + "|" + t.ScreenText(19, 34, 44), "  Caught   | Stealing  ");
  EXPECT_EQ(outsAtPause, std::vector<std::string>{"2"});
  EXPECT_EQ(t.screen().At(15, 23).ch, 2);
}

}  // namespace
}  // namespace tovrak
