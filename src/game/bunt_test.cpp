#include "game/bunt.h"

#include "screen/display_text.h"
#include "testing/cp437_runs.h"
#include "testing/game_fixture.h"
#include "game/banners.h"

namespace tovrak {
namespace {

using testing::Chars;

constexpr int kLoaded = kFirst | kSecond | kThird;

class BuntTest : public testing::GameTest {
 protected:
  void Start(int bases, int outs) {
    s = GameState{};
    s.inning = 6;
    SetBases(s, bases);
    s.outs = outs;
    ClearBannerArea(game);
    t.TakeCallerBytes();
    sleptBefore = t.clock().SleptMs();
  }
  // The next bunt roll: 2 succeeds, 1 and 3 fail.
  void NextBuntRoll(int roll) { NextDraw(3, roll - 1); }
  // True when the generator was not drawn from since `before` was copied.
  bool NoDraw(const RandomGenerator& before) {
    RandomGenerator copy = before;
    return copy.Next() == RandomGenerator(random).Next();
  }
  int64_t Slept() { return t.clock().SleptMs() - sleptBefore; }
  bool AreaClear() {
    for (int row = 16; row <= 20; ++row) {
      if (t.ScreenText(row, 29, 39) != shade || t.ScreenText(row, 42, 52) != shade) return false;
    }
    return true;
  }
  std::string Sent(int row, int col, int fg, int bg, const std::string& text) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "f" + AnsiColourSequence(t.door().out, fg, bg) +
           text;
  }

  const std::string shade = Chars({{176, 11}});
  int64_t sleptBefore = 0;
};

// No bunt with 2 outs or empty bases: no menu, no key.
TEST_F(BuntTest, NotAllowed) {
  for (auto [bases, outs] : {std::pair{0, 0}, {kFirst, 2}, {kThird, 2}}) {
    Start(bases, outs);
    Mark(17, 42);
    Bunt(game, NoKeys());
    EXPECT_EQ(reads, 0) << bases << "/" << outs;
    EXPECT_TRUE(Marked(17, 42));
    EXPECT_EQ(t.TakeCallerBytes(), "");
  }
}

// The menu offers the sacrifice and the squeeze by the bases.
TEST_F(BuntTest, MenuOffers) {
  struct Case {
    int bases;
    std::string sacrifice, squeeze;
  };
  const Case cases[] = {
      {kFirst, "1-Sacrifice", "  Squeeze"},           {kSecond, "1-Sacrifice", "  Squeeze"},
      {kFirst | kSecond, "1-Sacrifice", "  Squeeze"}, {kFirst | kThird, "1-Sacrifice", "2-Squeeze"},
      {kThird, "  Sacrifice", "2-Squeeze"},           {kSecond | kThird, "  Sacrifice", "2-Squeeze"},
      {kLoaded, "  Sacrifice", "2-Squeeze"},
  };
  for (const Case& c : cases) {
    Start(c.bases, 1);
    std::string menu;
    Bunt(game, [&](Game&) {
      menu = t.ScreenText(17, 42, 52) + "|" + t.ScreenText(18, 42, 50) + "|" + t.ScreenText(20, 43, 50);
      return std::string();
    });
    EXPECT_EQ(menu, c.sacrifice + "|" + c.squeeze + "|Choice: ") << c.bases;
    EXPECT_EQ(SacrificeOffered(s), c.sacrifice[0] == '1') << c.bases;
  }
  EXPECT_EQ(t.ScreenAttr(17, 42), 0x07);  // ENTER cleared the menu again
}

// ENTER: nothing happens and the menu goes.
TEST_F(BuntTest, EnterDoesNothing) {
  Start(kFirst | kThird, 1);
  const RandomGenerator before = random;
  Bunt(game, Keys({""}));
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(Bases(s), kFirst | kThird);
  EXPECT_EQ(s.outs, 1);
  EXPECT_TRUE(AreaClear());
  EXPECT_TRUE(NoDraw(before));
}

// A key other than ENTER, 1 or 2 shows the menu again; the counts stay as they were.
TEST_F(BuntTest, OtherKeysShowTheMenuAgain) {
  Start(kFirst, 0);
  const RandomGenerator before = random;
  Bunt(game, Keys({"A", "0", "3", "9", "+", ""}));
  EXPECT_EQ(reads, 6);
  EXPECT_EQ(Bases(s), kFirst);
  EXPECT_EQ(s.outs, 0);
  EXPECT_EQ(s.userRuns, 0);
  EXPECT_TRUE(NoDraw(before));

  Start(kFirst, 0);
  NextBuntRoll(2);
  Bunt(game, Keys({"X", "1"}));
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(Bases(s), kSecond);
  EXPECT_EQ(s.outs, 1);
}

// The sacrifice where it is not offered: the message, then back to the turn.
TEST_F(BuntTest, SacrificeNotOffered) {
  for (int bases : {kSecond | kThird, kThird, kLoaded}) {
    Start(bases, 0);
    const RandomGenerator before = random;
    Bunt(game, Keys({"1"}));
    EXPECT_NE(t.TakeCallerBytes().find(Sent(22, 29, 15, 4, " INVALID CHOICE ! ")), std::string::npos) << bases;
    EXPECT_EQ(t.ScreenText(22, 29, 54), std::string(26, ' ')) << bases;
    EXPECT_EQ(Slept(), 2000);
    EXPECT_EQ(Bases(s), bases);
    EXPECT_EQ(s.outs, 0);
    EXPECT_TRUE(NoDraw(before));
  }
}

// The sacrifice: on success everyone but a runner on third moves up; on
// failure the lead runner is out and the batter takes first. The batter is out either way.
TEST_F(BuntTest, Sacrifice) {
  struct Case {
    int bases, roll, after;
  };
  const Case cases[] = {
      {kFirst, 2, kSecond},
      {kSecond, 2, kThird},
      {kFirst | kSecond, 2, kSecond | kThird},
      {kFirst | kThird, 2, kSecond | kThird},
      {kFirst, 1, kFirst},
      {kSecond, 3, kFirst},
      {kFirst | kSecond, 1, kFirst | kSecond},
      {kFirst | kThird, 3, kFirst | kThird},
  };
  for (const Case& c : cases) {
    for (int outs : {0, 1}) {
      Start(c.bases, outs);
      NextBuntRoll(c.roll);
      Bunt(game, Keys({"1"}));
      const std::string where = std::to_string(c.bases) + " roll " + std::to_string(c.roll);
      EXPECT_EQ(s.playRoll, c.roll) << where;
      EXPECT_EQ(Bases(s), c.after) << where;
      EXPECT_EQ(s.outs, outs + 1) << where;
      EXPECT_EQ(t.ScreenText(4, 58, 58), std::to_string(outs + 1)) << where;
      EXPECT_EQ(s.userRuns, 0) << where;
      EXPECT_EQ(Slept(), 2000) << where;
      const std::string sent = t.TakeCallerBytes();
      if (c.roll == 2) {
        EXPECT_NE(sent.find(Sent(17, 35, 10, 0, " Sacrifice ")), std::string::npos) << where;
        EXPECT_NE(sent.find(Sent(19, 34, 10, 0, " Successful")), std::string::npos) << where;
        EXPECT_TRUE(AreaClear()) << where;
      } else {
        EXPECT_EQ(t.ScreenText(17, 34, 44) + t.ScreenText(18, 34, 44) + t.ScreenText(19, 34, 44),
                  "   Runner     Thrown      Out    ")
            << where;
      }
    }
  }
}

// The squeeze: the runner from third scores and the batter is out, or the
// runner is out and the batter takes first with the others moving up.
TEST_F(BuntTest, Squeeze) {
  struct Case {
    int bases, outs, roll, after, runs;
  };
  const Case cases[] = {
      {kLoaded, 1, 2, kFirst | kSecond, 1},
      {kThird, 0, 2, 0, 1},
      {kFirst | kThird, 1, 2, kFirst, 1},
      {kLoaded, 0, 1, kLoaded, 0},
      {kSecond | kThird, 1, 3, kFirst | kThird, 0},
      {kFirst | kThird, 0, 1, kFirst | kSecond, 0},
      {kThird, 1, 3, kFirst, 0},
  };
  for (const Case& c : cases) {
    Start(c.bases, c.outs);
    NextBuntRoll(c.roll);
    Bunt(game, Keys({"2"}));
    const std::string where = std::to_string(c.bases) + " roll " + std::to_string(c.roll);
    EXPECT_EQ(Bases(s), c.after) << where;
    EXPECT_EQ(s.outs, c.outs + 1) << where;
    EXPECT_EQ(s.userRuns, c.runs) << where;
    EXPECT_EQ(s.userLine[6], c.runs) << where;
    EXPECT_EQ(t.screen().At(15, 23).ch, (c.after & kFirst) != 0 ? 2 : ' ') << where;
    if (c.runs != 0) {
      EXPECT_EQ(t.ScreenText(17, 34, 44) + "|" + t.ScreenText(19, 34, 44), "  Squeeze  |Successful ") << where;
      EXPECT_EQ(t.ScreenAttr(17, 34), 0x0A);
      EXPECT_EQ(t.ScreenText(4, 30, 31) + "|" + t.ScreenText(4, 47, 48), " 1| 1") << where;
    } else {
      EXPECT_EQ(t.ScreenText(18, 42, 52), "   O U T   ") << where;
      EXPECT_EQ(t.ScreenText(17, 42, 52), shade) << where;
    }
  }
}

// Choice 2 without a runner on third does nothing.
TEST_F(BuntTest, SqueezeWithoutRunnerOnThird) {
  Start(kFirst | kSecond, 0);
  const RandomGenerator before = random;
  Bunt(game, Keys({"2"}));
  EXPECT_EQ(Bases(s), kFirst | kSecond);
  EXPECT_EQ(s.outs, 0);
  EXPECT_TRUE(AreaClear());
  EXPECT_TRUE(NoDraw(before));
}

}  // namespace
}  // namespace tovrak
