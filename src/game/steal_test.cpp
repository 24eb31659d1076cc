/*
 * Tests OfferedSteals and PlaySteal on states built by the RulesTest fixture. Each case calls
 * Start afresh and, where a roll matters, scripts it with NextDraw. It then checks the play, the
 * bases, the outs and the runs.
 */
#include "game/steal.h"

#include <string>

#include "testing/rules_fixture.h"

namespace tovrak {
namespace {

using testing::kLoaded;

class StealTest : public testing::RulesTest {
 protected:
  // Every case passes 2 as RulesTest::Start's first argument; only the bases and the outs vary.
  void Start(int bases, int outs) { RulesTest::Start(2, bases, outs); }
};

// The steals on offer by the bases.
TEST_F(StealTest, Offered) {
  struct Case {
    int bases, offered;
  };
  // Each row pairs the occupied bases with the expected bit set; with first and third occupied,
  // choices 1 and 3 are both offered, so the set is 2 | 8 = 10.
  const Case cases[] = {
      {0, 0},
      {kFirst, 1 << 1},
      {kSecond, 1 << 2},
      {kThird, 1 << 3},
      {kFirst | kSecond, 1 << 2},
      {kFirst | kThird, 1 << 1 | 1 << 3},
      {kSecond | kThird, 1 << 3},
      {kLoaded, 1 << 3},
  };
  for (const Case& c : cases) {
    Start(c.bases, 0);
    EXPECT_EQ(OfferedSteals(s), c.offered) << c.bases;
  }
}

// A choice that is not on offer changes nothing and draws nothing.
TEST_F(StealTest, ChoicesNotOfferedDoNothing) {
  // With first and second occupied, only choice 2 is offered. Choice 1 is refused because second
  // is taken, and choice 3 because third is empty. 0, 4 and -1 fall outside 1 to 3.
  for (int choice : {1, 3, 0, 4, -1}) {
    Start(kFirst | kSecond, 1);
    // A copy of the generator to compare with afterwards, showing that a refused choice draws
    // nothing.
    const RandomGenerator before = random;
    EXPECT_EQ(PlaySteal(s, random, choice).play, Play::kNothing) << choice;
    EXPECT_EQ(Bases(s), kFirst | kSecond) << choice;
    EXPECT_EQ(s.outs, 1) << choice;
    EXPECT_TRUE(testing::NoDrawSince(before, random)) << choice;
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
    // Runs start at 4 so that a scored run is seen to be added to the total rather than set.
    s.userRuns = 4;
    // Draw(5) yields choice - 1, so PlaySteal's roll of Draw(5) + 1 equals the choice and the
    // steal succeeds.
    NextDraw(5, c.choice - 1);
    const PlayResult result = PlaySteal(s, random, c.choice);
    const std::string where = std::to_string(c.bases) + " choice " + std::to_string(c.choice);
    EXPECT_EQ(result.play, Play::kStolen) << where;
    EXPECT_EQ(result.runs, c.runs) << where;
    EXPECT_EQ(s.playRoll, c.choice) << where;
    EXPECT_EQ(Bases(s), c.after) << where;
    EXPECT_EQ(s.outs, 1) << where;
    EXPECT_EQ(s.userRuns, 4 + c.runs) << where;
    EXPECT_EQ(s.userLine[2], c.runs) << where;
  }
}

// Caught: the runner is out; a third out ends the half-inning.
TEST_F(StealTest, CaughtStealing) {
  struct Case {
    int bases, choice, roll, outs, after;
  };
  // Each roll differs from the choice. The runner leaves his base whatever the outs, so with first
  // and third occupied and choice 3, only first stays.
  const Case cases[] = {
      {kFirst, 1, 2, 0, 0},
      {kFirst | kThird, 3, 5, 1, kFirst},
      {kSecond, 2, 1, 2, 0},
      {kThird, 3, 4, 2, 0},
  };
  for (const Case& c : cases) {
    Start(c.bases, c.outs);
    // NextDraw(5, roll - 1) makes PlaySteal's roll equal the case's roll.
    NextDraw(5, c.roll - 1);
    const PlayResult result = PlaySteal(s, random, c.choice);
    const std::string where = std::to_string(c.bases) + " choice " + std::to_string(c.choice);
    EXPECT_EQ(result.play, Play::kCaughtStealing) << where;
    EXPECT_EQ(result.outs, 1) << where;
    EXPECT_EQ(Bases(s), c.after) << where;
    EXPECT_EQ(s.outs, c.outs + 1) << where;
    EXPECT_EQ(s.userRuns, 0) << where;
  }
}

}  // namespace
}  // namespace tovrak
