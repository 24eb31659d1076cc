#include "game/bunt.h"
#include "game/play_menus.h"

#include <string>

#include "testing/rules_fixture.h"

namespace tovrak {
namespace {

using testing::kLoaded;
using testing::NoDrawSince;

class BuntTest : public testing::RulesTest {
 protected:
  void Start(int bases, int outs) { RulesTest::Start(6, bases, outs); }
  // The next bunt roll: 2 succeeds, 1 and 3 fail.
  void NextBuntRoll(int roll) { NextDraw(3, roll - 1); }
};

// No bunt with 2 outs or empty bases.
TEST_F(BuntTest, Allowed) {
  for (auto [bases, outs] : {std::pair{0, 0}, {kFirst, 2}, {kThird, 2}}) {
    Start(bases, outs);
    EXPECT_FALSE(BuntAllowed(s)) << bases << "/" << outs;
  }
  for (auto [bases, outs] : {std::pair{kFirst, 0}, {kThird, 1}, {kLoaded, 1}}) {
    Start(bases, outs);
    EXPECT_TRUE(BuntAllowed(s)) << bases << "/" << outs;
  }
}

// The sacrifice is offered by the bases.
TEST_F(BuntTest, SacrificeOffered) {
  struct Case {
    int bases;
    bool offered;
  };
  const Case cases[] = {
      {kFirst, true},  {kSecond, true},         {kFirst | kSecond, true}, {kFirst | kThird, true},
      {kThird, false}, {kSecond | kThird, false}, {kLoaded, false},
  };
  for (const Case& c : cases) {
    Start(c.bases, 1);
    EXPECT_EQ(SacrificeOffered(s), c.offered) << c.bases;
  }
}

// ENTER, 1 and 2 are the choices; any other key is none.
TEST_F(BuntTest, ChoiceOfAKey) {
  EXPECT_EQ(BuntChoiceOf(""), BuntChoice::kNone);
  EXPECT_EQ(BuntChoiceOf("1"), BuntChoice::kSacrifice);
  EXPECT_EQ(BuntChoiceOf("2"), BuntChoice::kSqueeze);
  for (const char* key : {"A", "0", "3", "9", "+", "12"}) EXPECT_EQ(BuntChoiceOf(key), std::nullopt) << key;
}

// No bunt, a sacrifice where it is not offered, a squeeze without a runner on
// third: nothing changes and nothing is drawn.
TEST_F(BuntTest, ChoicesThatPlayNothing) {
  struct Case {
    int bases;
    BuntChoice choice;
    Play play;
  };
  const Case cases[] = {
      {kFirst | kThird, BuntChoice::kNone, Play::kNoBunt},
      {kSecond | kThird, BuntChoice::kSacrifice, Play::kSacrificeNotOffered},
      {kThird, BuntChoice::kSacrifice, Play::kSacrificeNotOffered},
      {kLoaded, BuntChoice::kSacrifice, Play::kSacrificeNotOffered},
      {kFirst | kSecond, BuntChoice::kSqueeze, Play::kNoBunt},
  };
  for (const Case& c : cases) {
    Start(c.bases, 0);
    const RandomGenerator before = random;
    const PlayResult result = PlayBunt(s, random, c.choice);
    EXPECT_EQ(result.play, c.play) << c.bases;
    EXPECT_EQ(result.outs, 0) << c.bases;
    EXPECT_EQ(Bases(s), c.bases);
    EXPECT_EQ(s.outs, 0);
    EXPECT_TRUE(NoDrawSince(before, random)) << c.bases;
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
      const PlayResult result = PlayBunt(s, random, BuntChoice::kSacrifice);
      const std::string where = std::to_string(c.bases) + " roll " + std::to_string(c.roll);
      EXPECT_EQ(result.play, c.roll == 2 ? Play::kSacrifice : Play::kRunnerThrownOut) << where;
      EXPECT_EQ(s.playRoll, c.roll) << where;
      EXPECT_EQ(Bases(s), c.after) << where;
      EXPECT_EQ(s.outs, outs + 1) << where;
      EXPECT_EQ(s.userRuns, 0) << where;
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
      {kFirst | kThird, 2, 1, kFirst, 0},  // the third out: the others stay
  };
  for (const Case& c : cases) {
    Start(c.bases, c.outs);
    NextBuntRoll(c.roll);
    const PlayResult result = PlayBunt(s, random, BuntChoice::kSqueeze);
    const std::string where = std::to_string(c.bases) + " roll " + std::to_string(c.roll);
    EXPECT_EQ(result.play, c.runs != 0 ? Play::kSqueeze : Play::kSqueezeOut) << where;
    EXPECT_EQ(result.runs, c.runs) << where;
    EXPECT_EQ(Bases(s), c.after) << where;
    EXPECT_EQ(s.outs, c.outs + 1) << where;
    EXPECT_EQ(s.userRuns, c.runs) << where;
    EXPECT_EQ(s.userLine[6], c.runs) << where;
  }
}

}  // namespace
}  // namespace tovrak
