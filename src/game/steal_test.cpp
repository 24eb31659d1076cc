#include "game/steal.h"

#include "testing/cp437_runs.h"
#include "testing/game_fixture.h"
#include "game/banners.h"

namespace tovrak {
namespace {

using testing::Chars;

constexpr int kLoaded = kFirst | kSecond | kThird;

class StealTest : public testing::GameTest {
 protected:
  void Start(int bases, int outs) {
    s = GameState{};
    s.inning = 2;
    SetBases(s, bases);
    s.outs = outs;
    ClearBannerArea(game);
  }
  std::string Menu() {
    return t.ScreenText(17, 42, 52) + "|" + t.ScreenText(18, 42, 52) + "|" + t.ScreenText(19, 42, 52);
  }
  std::string Banner() { return t.ScreenText(17, 34, 44) + "|" + t.ScreenText(19, 34, 44); }
};

TEST_F(StealTest, NoRunnerNoSteal) {
  Start(0, 0);
  Mark(17, 42);
  StealBase(game, NoKeys());
  EXPECT_EQ(reads, 0);
  EXPECT_TRUE(Marked(17, 42));
}

// The menu numbers exactly the steals on offer.
TEST_F(StealTest, MenuOffers) {
  struct Case {
    int bases;
    std::string menu;
    int offered;
  };
  const Case cases[] = {
      {kFirst, "1) 2nd Base|   3rd Base|   Home    ", 1 << 1},
      {kSecond, "   2nd Base|2) 3rd Base|   Home    ", 1 << 2},
      {kThird, "   2nd Base|   3rd Base|3) Home    ", 1 << 3},
      {kFirst | kSecond, "   2nd Base|2) 3rd Base|   Home    ", 1 << 2},
      {kFirst | kThird, "1) 2nd Base|   3rd Base|3) Home    ", 1 << 1 | 1 << 3},
      {kSecond | kThird, "   2nd Base|   3rd Base|3) Home    ", 1 << 3},
      {kLoaded, "   2nd Base|   3rd Base|3) Home    ", 1 << 3},
  };
  for (const Case& c : cases) {
    Start(c.bases, 0);
    StealBase(game, Keys({""}));
    EXPECT_EQ(Menu(), c.menu) << c.bases;
    EXPECT_EQ(OfferedSteals(s), c.offered) << c.bases;
  }
  EXPECT_EQ(t.ScreenText(20, 43, 50), "Choice: ");
  EXPECT_EQ(t.ScreenAttr(20, 43), 0x0C);
}

// A key that is no offered choice changes nothing and leaves the menu up.
TEST_F(StealTest, ChoicesNotOfferedDoNothing) {
  for (const char* key : {"1", "3", "0", "4", "A", "-", ""}) {
    Start(kFirst | kSecond, 1);
    RandomGenerator before = random;
    StealBase(game, Keys({key}));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Bases(s), kFirst | kSecond) << key;
    EXPECT_EQ(s.outs, 1) << key;
    EXPECT_EQ(Menu(), "   2nd Base|2) 3rd Base|   Home    ") << key;
    EXPECT_EQ(before.Next(), RandomGenerator(random).Next()) << key;
  }
}

// A steal succeeds when the roll of 1 to 5 equals the choice.
TEST_F(StealTest, Stolen) {
  struct Case {
    int bases, choice, after, runs;
  };
  const Case cases[] = {
      {kFirst, 1, kSecond, 0}, {kFirst | kThird, 1, kSecond | kThird, 0}, {kSecond, 2, kThird, 0},
      {kThird, 3, 0, 1},       {kLoaded, 3, kFirst | kSecond, 1},
  };
  for (const Case& c : cases) {
    Start(c.bases, 1);
    s.userRuns = 4;
    NextDraw(5, c.choice - 1);
    StealBase(game, Keys({std::to_string(c.choice)}));
    const std::string where = std::to_string(c.bases) + " choice " + std::to_string(c.choice);
    EXPECT_EQ(s.playRoll, c.choice) << where;
    EXPECT_EQ(Bases(s), c.after) << where;
    EXPECT_EQ(s.outs, 1) << where;
    EXPECT_EQ(s.userRuns, 4 + c.runs) << where;
    EXPECT_EQ(s.userLine[2], c.runs) << where;
    EXPECT_EQ(Banner(), "    Base   |   Stolen  ") << where;
    EXPECT_EQ(t.ScreenText(18, 42, 52), Chars({{176, 11}})) << where;
    EXPECT_EQ(t.screen().At(8, 14).ch, (c.after & kSecond) != 0 ? 2 : ' ') << where;
    if (c.runs != 0) {
      EXPECT_EQ(t.ScreenText(4, 14, 15) + "|" + t.ScreenText(4, 47, 48), " 1| 5") << where;
    }
  }
}

// Caught: the runner is out; a third out ends the half-inning.
TEST_F(StealTest, CaughtStealing) {
  struct Case {
    int bases, choice, roll, outs, after;
  };
  const Case cases[] = {
      {kFirst, 1, 2, 0, 0},
      {kFirst | kThird, 3, 5, 1, kFirst},
      {kSecond, 2, 1, 2, 0},
      {kThird, 3, 4, 2, 0},
  };
  for (const Case& c : cases) {
    Start(c.bases, c.outs);
    NextDraw(5, c.roll - 1);
    StealBase(game, Keys({std::to_string(c.choice)}));
    const std::string where = std::to_string(c.bases) + " choice " + std::to_string(c.choice);
    EXPECT_EQ(Bases(s), c.after) << where;
    EXPECT_EQ(s.outs, c.outs + 1) << where;
    EXPECT_EQ(t.ScreenText(4, 58, 58), std::to_string(c.outs + 1)) << where;
    EXPECT_EQ(s.userRuns, 0) << where;
    EXPECT_EQ(Banner(), "  Caught   | Stealing  ") << where;
  }
}

}  // namespace
}  // namespace tovrak
