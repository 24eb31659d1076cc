/*
 * Checks each play function against tables of starting bases, outs and field rolls. Each case
 * compares the returned result with the bases, outs, hits, runs and inning-4 line score left in
 * the state. Every case starts a fresh half-inning through the RulesTest fixture, so no counts
 * carry over between rows. Ground and fly balls also queue the fixture's next three-way draw to
 * fix the field roll.
 */
#include "game/plays.h"

#include <string>

#include "game/outcome_table.h"
#include "game/play_counts.h"
#include "testing/rules_fixture.h"

namespace tovrak {
namespace {

using testing::kLoaded;

// Every test plays in the 4th inning, so the runs of the inning land in userLine[4].
class PlaysTest : public testing::RulesTest {
 protected:
  // A fresh half-inning in the 4th.
  void Start(int bases, int outs) { RulesTest::Start(4, bases, outs); }
};

// Hits: everyone advances by the bases of the hit; the hit is counted.
TEST_F(PlaysTest, Hits) {
  // One hit from a starting base set, with the bases after it and the runs it scores; those runs
  // must match the result, the total, the inning and the line score.
  struct Case {
    PlayResult (*play)(GameState&);
    const char* name;
    int before, after, runs;
  };
  const Case cases[] = {
      {PlaySingle, "single", 0, kFirst, 0},
      {PlaySingle, "single", kFirst | kThird, kFirst | kSecond, 1},
      {PlaySingle, "single", kLoaded, kLoaded, 1},
      {PlayDouble, "double", 0, kSecond, 0},
      {PlayDouble, "double", kFirst | kThird, kSecond | kThird, 1},
      {PlayDouble, "double", kLoaded, kSecond | kThird, 2},
      {PlayTriple, "triple", kFirst, kThird, 1},
      {PlayTriple, "triple", kLoaded, kThird, 3},
      {PlayHomeRun, "home run", 0, 0, 1},
      {PlayHomeRun, "home run", kLoaded, 0, 4},
  };
  // Starting with one out checks that a hit never adds an out, and starting with six hits checks
  // that it adds exactly one.
  for (const Case& c : cases) {
    Start(c.before, 1);
    s.userHits = 6;
    const PlayResult result = c.play(s);
    EXPECT_EQ(result.play, Play::kHit) << c.name;
    EXPECT_EQ(result.runs, c.runs) << c.name << " from " << c.before;
    EXPECT_EQ(Bases(s), c.after) << c.name << " from " << c.before;
    EXPECT_EQ(s.userRuns, c.runs) << c.name << " from " << c.before;
    EXPECT_EQ(s.inningRuns, c.runs) << c.name << " from " << c.before;
    EXPECT_EQ(s.userLine[4], c.runs) << c.name << " from " << c.before;
    EXPECT_EQ(s.outs, 1);
    EXPECT_EQ(result.outs, 0);
    EXPECT_EQ(s.userHits, 7);
  }
}

// Walk: only forced runners move, and it is no hit.
TEST_F(PlaysTest, Walk) {
  struct Case {
    int before, after, runs;
  };
  // Only a chain of runners from first is forced: a lone runner on second or third stays, and only
  // loaded bases force a run.
  const Case cases[] = {
      {0, kFirst, 0},
      {kFirst, kFirst | kSecond, 0},
      {kSecond, kFirst | kSecond, 0},
      {kThird, kFirst | kThird, 0},
      {kFirst | kSecond, kLoaded, 0},
      {kFirst | kThird, kLoaded, 0},
      {kSecond | kThird, kLoaded, 0},
      {kLoaded, kLoaded, 1},
  };
  // Starting from no outs and no hits shows that a walk adds neither.
  for (const Case& c : cases) {
    Start(c.before, 0);
    EXPECT_EQ(PlayWalk(s).play, Play::kWalk);
    EXPECT_EQ(Bases(s), c.after) << c.before;
    EXPECT_EQ(s.userRuns, c.runs) << c.before;
    EXPECT_EQ(s.userLine[4], c.runs) << c.before;
    EXPECT_EQ(s.userHits, 0);
    EXPECT_EQ(s.outs, 0);
  }
}

TEST_F(PlaysTest, StrikeOut) {
  Start(kFirst | kThird, 1);
  const PlayResult result = PlayStrikeOut(s);
  EXPECT_EQ(result.play, Play::kOut);
  EXPECT_EQ(result.outs, 1);
  EXPECT_EQ(s.outs, 2);
  // A strikeout leaves the runners where they were.
  EXPECT_EQ(Bases(s), kFirst | kThird);
  EXPECT_EQ(s.userRuns, 0);
}

// Ground ball: every row of the table, and the batter simply out otherwise.
TEST_F(PlaysTest, GroundBall) {
  // roll is the field roll the fixture makes the draw produce; outsAfter and runs are the totals
  // after the play.
  struct Case {
    int roll, before, outs;
    Play play;
    int after, outsAfter, runs;
  };
  // Example: with first and third, a roll of 3 and no outs, the double play makes two outs and the
  // run from third scores; the same play with one out makes three outs and the run is lost.
  const Case cases[] = {
      {3, kFirst, 0, Play::kDoublePlay, 0, 2, 0},
      {3, kFirst | kSecond, 1, Play::kDoublePlay, kThird, 3, 0},
      {3, kFirst | kThird, 0, Play::kDoublePlay, 0, 2, 1},
      {3, kFirst | kThird, 1, Play::kDoublePlay, 0, 3, 0},  // the third out: no run
      {1, kFirst, 0, Play::kRunnersMoveUp, kSecond, 1, 0},
      {1, kFirst | kSecond, 1, Play::kRunnersMoveUp, kSecond | kThird, 2, 0},
      {1, kLoaded, 0, Play::kRunnersMoveUp, kSecond | kThird, 1, 1},
      {1, kSecond, 0, Play::kRunnersMoveUp, kThird, 1, 0},
      {1, kSecond | kThird, 1, Play::kRunnersMoveUp, kThird, 2, 1},
      {1, kThird, 0, Play::kRunnersMoveUp, 0, 1, 1},
      {2, kSecond | kThird, 0, Play::kRunnersHolding, kSecond | kThird, 1, 0},
      {3, kSecond | kThird, 1, Play::kRunnersHolding, kSecond | kThird, 2, 0},
      {2, kThird, 0, Play::kRunnersHolding, kThird, 1, 0},
      {3, kSecond, 1, Play::kRunnersHolding, kSecond, 2, 0},
      {2, kSecond, 0, Play::kRunnersHolding, kSecond, 1, 0},
      // Anything else, or 2 outs: one out, nobody moves.
      {1, 0, 0, Play::kOut, 0, 1, 0},
      {3, kFirst, 2, Play::kOut, kFirst, 3, 0},
      {1, kThird, 2, Play::kOut, kThird, 3, 0},
      {1, kFirst | kThird, 0, Play::kOut, kFirst | kThird, 1, 0},
      {2, kFirst, 0, Play::kOut, kFirst, 1, 0},
      {3, kLoaded, 0, Play::kOut, kLoaded, 1, 0},
      {3, 0, 1, Play::kOut, 0, 2, 0},
  };
  for (const Case& c : cases) {
    Start(c.before, c.outs);
    // Draw(3) returns roll - 1 here, so the field roll becomes c.roll, which the loop also checks.
    NextDraw(3, c.roll - 1);
    const PlayResult result = PlayGroundBall(s, random);
    const std::string where =
        "roll " + std::to_string(c.roll) + ", bases " + std::to_string(c.before) + ", outs " + std::to_string(c.outs);
    EXPECT_EQ(result.play, c.play) << where;
    EXPECT_EQ(s.fieldRoll, c.roll) << where;
    EXPECT_EQ(Bases(s), c.after) << where;
    EXPECT_EQ(s.outs, c.outsAfter) << where;
    // result.outs holds only the outs this play added, not the inning's total.
    EXPECT_EQ(result.outs, c.outsAfter - c.outs) << where;
    EXPECT_EQ(s.userRuns, c.runs) << where;
    EXPECT_EQ(result.runs, c.runs) << where;
    EXPECT_EQ(s.userLine[4], c.runs) << where;
  }
}

// Fly ball: a sacrifice fly with a runner on third, runners holding, or an out.
TEST_F(PlaysTest, FlyBall) {
  // Every fly ball adds one out, so the table holds no outs-after column.
  struct Case {
    int roll, before, outs;
    Play play;
    int after, runs;
  };
  // A sacrifice fly scores only the runner on third; first and second stay, as the loaded row
  // shows.
  const Case cases[] = {
      {3, kThird, 0, Play::kSacrificeFly, 0, 1},
      {3, kFirst | kThird, 1, Play::kSacrificeFly, kFirst, 1},
      {3, kLoaded, 0, Play::kSacrificeFly, kFirst | kSecond, 1},
      {2, kThird, 0, Play::kFlyRunnersHolding, kThird, 0},
      {1, kLoaded, 1, Play::kFlyRunnersHolding, kLoaded, 0},
      {3, kSecond, 0, Play::kFlyRunnersHolding, kSecond, 0},
      {3, kThird, 2, Play::kOut, kThird, 0},  // 2 outs: never a run
      {3, 0, 0, Play::kOut, 0, 0},
  };
  for (const Case& c : cases) {
    Start(c.before, c.outs);
    NextDraw(3, c.roll - 1);
    const PlayResult result = PlayFlyBall(s, random);
    const std::string where =
        "roll " + std::to_string(c.roll) + ", bases " + std::to_string(c.before) + ", outs " + std::to_string(c.outs);
    EXPECT_EQ(result.play, c.play) << where;
    EXPECT_EQ(Bases(s), c.after) << where;
    EXPECT_EQ(s.outs, c.outs + 1) << where;
    EXPECT_EQ(s.userRuns, c.runs) << where;
    EXPECT_EQ(result.runs, c.runs) << where;
  }
}

// The dice table: each code plays its own play (from a runner on first, no outs).
TEST_F(PlaysTest, OutcomeChoosesThePlay) {
  // face picks the outcome through OutcomeOfFace; every row starts from a runner on first with no
  // outs.
  struct Case {
    int face;  // of the die
    int after, outs, hits, runs;
    Play play;
  };
  // Faces 1 to 4 are the hits from a runner on first: the triple scores him, and the home run
  // scores him and the batter. Faces 0 and 11 change nothing.
  const Case cases[] = {
      {1, kFirst | kSecond, 0, 1, 0, Play::kHit},
      {2, kSecond | kThird, 0, 1, 0, Play::kHit},
      {3, kThird, 0, 1, 1, Play::kHit},
      {4, 0, 0, 1, 2, Play::kHit},
      {5, kFirst, 1, 0, 0, Play::kOut},
      {8, kFirst, 1, 0, 0, Play::kOut},
      {6, kFirst, 1, 0, 0, Play::kFlyRunnersHolding},
      {9, kFirst, 1, 0, 0, Play::kFlyRunnersHolding},
      {7, kFirst | kSecond, 0, 0, 0, Play::kWalk},
      {10, kFirst, 1, 0, 0, Play::kOut},
      {0, kFirst, 0, 0, 0, Play::kNothing},
      {11, kFirst, 0, 0, 0, Play::kNothing},
  };
  for (const Case& c : cases) {
    Start(kFirst, 0);
    s.outcome = OutcomeOfFace(c.face);
    NextDraw(3, 1);  // a field roll of 2: a ground ball is an out, a fly ball holds the runner
    EXPECT_EQ(PlayOutcome(s, random).play, c.play) << c.face;
    EXPECT_EQ(Bases(s), c.after) << c.face;
    EXPECT_EQ(s.outs, c.outs) << c.face;
    EXPECT_EQ(s.userHits, c.hits) << c.face;
    EXPECT_EQ(s.userRuns, c.runs) << c.face;
  }
}

// A run belongs to the current inning; outside innings 1 to 9 only the total counts.
TEST_F(PlaysTest, ScoreRunKeepsTheLineScore) {
  // Start(0, 0) gives empty bases and no outs in the 4th, so both runs land in userLine[4].
  Start(0, 0);
  PlayResult result;
  ScoreRun(s, result);
  ScoreRun(s, result);
  EXPECT_EQ(s.inningRuns, 2);
  EXPECT_EQ(s.userLine[4], 2);
  EXPECT_EQ(s.userRuns, 2);
  EXPECT_EQ(result.runs, 2);
  // In inning 10 the run counts toward the total only; the inning-9 cell of the line score stays
  // 0.
  s.inning = 10;
  ScoreRun(s, result);
  EXPECT_EQ(s.userRuns, 3);
  EXPECT_EQ(s.userLine[9], 0);
}

}  // namespace
}  // namespace tovrak
