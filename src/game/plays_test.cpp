#include "game/plays.h"

#include "testing/cp437_runs.h"
#include "testing/game_fixture.h"
#include "game/banners.h"
#include "game/play_counts.h"

namespace tovrak {
namespace {

using testing::Chars;

constexpr int kLoaded = kFirst | kSecond | kThird;

class PlaysTest : public testing::GameTest {
 protected:
  // A fresh half-inning in the 4th with the given bases and outs, an empty banner area.
  void Start(int bases, int outs) {
    s = GameState{};
    s.inning = 4;
    SetBases(s, bases);
    s.outs = outs;
    ClearBannerArea(game);
    sleptBefore = t.clock().SleptMs();
  }
  int64_t Slept() { return t.clock().SleptMs() - sleptBefore; }
  std::string BannerRow(int row) { return t.ScreenText(row, 42, 52); }

  const std::string shade = Chars({{176, 11}});
  int64_t sleptBefore = 0;
};

// Hits: everyone advances by the bases of the hit; the hit is counted and shown.
TEST_F(PlaysTest, Hits) {
  struct Case {
    void (*play)(Game&);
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
  for (const Case& c : cases) {
    Start(c.before, 1);
    s.userHits = 6;
    c.play(game);
    EXPECT_EQ(Bases(s), c.after) << c.name << " from " << c.before;
    EXPECT_EQ(s.userRuns, c.runs) << c.name << " from " << c.before;
    EXPECT_EQ(s.inningRuns, c.runs) << c.name << " from " << c.before;
    EXPECT_EQ(s.userLine[4], c.runs) << c.name << " from " << c.before;
    EXPECT_EQ(s.outs, 1);
    EXPECT_EQ(s.userHits, 7);
    EXPECT_EQ(t.ScreenText(4, 52, 53), " 7");
    EXPECT_EQ(Slept(), 0);
  }
}

// Walk: only forced runners move, and it is no hit.
TEST_F(PlaysTest, Walk) {
  struct Case {
    int before, after, runs;
  };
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
  for (const Case& c : cases) {
    Start(c.before, 0);
    PlayWalk(game);
    EXPECT_EQ(Bases(s), c.after) << c.before;
    EXPECT_EQ(s.userRuns, c.runs) << c.before;
    EXPECT_EQ(s.userLine[4], c.runs) << c.before;
    EXPECT_EQ(s.userHits, 0);
    EXPECT_EQ(s.outs, 0);
  }
}

TEST_F(PlaysTest, StrikeOut) {
  Start(kFirst | kThird, 1);
  PlayStrikeOut(game);
  EXPECT_EQ(s.outs, 2);
  EXPECT_EQ(t.ScreenText(4, 58, 58), "2");
  EXPECT_EQ(Bases(s), kFirst | kThird);
  EXPECT_EQ(s.userRuns, 0);
}

// Ground ball: every row of the table, and the batter simply out otherwise.
TEST_F(PlaysTest, GroundBall) {
  enum Banner { kNone, kDoublePlay, kMoveUp, kHolding };
  const std::string banners[][3] = {
      {shade, shade, shade},
      {"   Double  ", shade, "    Play   "},
      {"  Runners  ", "    Move   ", "     Up    "},
      {" Runner(s) ", shade, "  Holding  "},
  };
  struct Case {
    int roll, before, outs;
    Banner banner;
    int after, outsAfter, runs;
  };
  const Case cases[] = {
      {3, kFirst, 0, kDoublePlay, 0, 2, 0},
      {3, kFirst | kSecond, 1, kDoublePlay, kThird, 3, 0},
      {3, kFirst | kThird, 0, kDoublePlay, 0, 2, 1},
      {3, kFirst | kThird, 1, kDoublePlay, 0, 3, 0},  // the third out: no run
      {1, kFirst, 0, kMoveUp, kSecond, 1, 0},
      {1, kFirst | kSecond, 1, kMoveUp, kSecond | kThird, 2, 0},
      {1, kLoaded, 0, kMoveUp, kSecond | kThird, 1, 1},
      {1, kSecond, 0, kMoveUp, kThird, 1, 0},
      {1, kSecond | kThird, 1, kMoveUp, kThird, 2, 1},
      {1, kThird, 0, kMoveUp, 0, 1, 1},
      {2, kSecond | kThird, 0, kHolding, kSecond | kThird, 1, 0},
      {3, kSecond | kThird, 1, kHolding, kSecond | kThird, 2, 0},
      {2, kThird, 0, kHolding, kThird, 1, 0},
      {3, kSecond, 1, kHolding, kSecond, 2, 0},
      {2, kSecond, 0, kHolding, kSecond, 1, 0},
      // Anything else, or 2 outs: one out, nobody moves.
      {1, 0, 0, kNone, 0, 1, 0},
      {3, kFirst, 2, kNone, kFirst, 3, 0},
      {1, kThird, 2, kNone, kThird, 3, 0},
      {1, kFirst | kThird, 0, kNone, kFirst | kThird, 1, 0},
      {2, kFirst, 0, kNone, kFirst, 1, 0},
      {3, kLoaded, 0, kNone, kLoaded, 1, 0},
      {3, 0, 1, kNone, 0, 2, 0},
  };
  for (const Case& c : cases) {
    Start(c.before, c.outs);
    NextDraw(3, c.roll - 1);
    PlayGroundBall(game);
    const std::string where =
        "roll " + std::to_string(c.roll) + ", bases " + std::to_string(c.before) + ", outs " + std::to_string(c.outs);
    EXPECT_EQ(s.fieldRoll, c.roll) << where;
    EXPECT_EQ(Bases(s), c.after) << where;
    EXPECT_EQ(s.outs, c.outsAfter) << where;
    EXPECT_EQ(t.ScreenText(4, 58, 58), std::to_string(c.outsAfter)) << where;
    EXPECT_EQ(s.userRuns, c.runs) << where;
    EXPECT_EQ(s.userLine[4], c.runs) << where;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(BannerRow(17 + i), banners[c.banner][i]) << where << ", row " << 17 + i;
    EXPECT_EQ(Slept(), c.banner == kNone ? 0 : 2000) << where;
  }
}

// Fly ball: a sacrifice fly with a runner on third, runners holding, or an out.
TEST_F(PlaysTest, FlyBall) {
  struct Case {
    int roll, before, outs;
    std::string row17, row19;
    int after, runs;
  };
  const std::string o = shade;
  const Case cases[] = {
      {3, kThird, 0, " Sacrifice ", "    Fly    ", 0, 1},
      {3, kFirst | kThird, 1, " Sacrifice ", "    Fly    ", kFirst, 1},
      {3, kLoaded, 0, " Sacrifice ", "    Fly    ", kFirst | kSecond, 1},
      {2, kThird, 0, " Runner(s) ", "  Holding  ", kThird, 0},
      {1, kLoaded, 1, " Runner(s) ", "  Holding  ", kLoaded, 0},
      {3, kSecond, 0, " Runner(s) ", "  Holding  ", kSecond, 0},
      {3, kThird, 2, o, o, kThird, 0},  // 2 outs: never a run, no banner
      {3, 0, 0, o, o, 0, 0},
  };
  for (const Case& c : cases) {
    Start(c.before, c.outs);
    NextDraw(3, c.roll - 1);
    PlayFlyBall(game);
    const std::string where =
        "roll " + std::to_string(c.roll) + ", bases " + std::to_string(c.before) + ", outs " + std::to_string(c.outs);
    EXPECT_EQ(Bases(s), c.after) << where;
    EXPECT_EQ(s.outs, c.outs + 1) << where;
    EXPECT_EQ(s.userRuns, c.runs) << where;
    EXPECT_EQ(BannerRow(17), c.row17) << where;
    EXPECT_EQ(BannerRow(19), c.row19) << where;
    EXPECT_EQ(BannerRow(18), shade) << where;
    EXPECT_EQ(Slept(), c.row17 == o ? 0 : 2000) << where;
  }
}

// The dice table: each code plays its own play (from a runner on first, no outs).
TEST_F(PlaysTest, OutcomeChoosesThePlay) {
  struct Case {
    int outcome;
    int after, outs, hits, runs;
    std::string row17;
  };
  const std::string o = shade;
  const Case cases[] = {
      {1, kFirst | kSecond, 0, 1, 0, o},
      {2, kSecond | kThird, 0, 1, 0, o},
      {3, kThird, 0, 1, 1, o},
      {4, 0, 0, 1, 2, o},
      {5, kFirst, 1, 0, 0, o},
      {8, kFirst, 1, 0, 0, o},
      {6, kFirst, 1, 0, 0, " Runner(s) "},
      {9, kFirst, 1, 0, 0, " Runner(s) "},
      {7, kFirst | kSecond, 0, 0, 0, o},
      {10, kFirst, 1, 0, 0, o},
      {0, kFirst, 0, 0, 0, o},
      {11, kFirst, 0, 0, 0, o},
  };
  for (const Case& c : cases) {
    Start(kFirst, 0);
    s.outcome = c.outcome;
    NextDraw(3, 1);  // a field roll of 2: a ground ball is an out, a fly ball holds the runner
    PlayOutcome(game);
    EXPECT_EQ(Bases(s), c.after) << c.outcome;
    EXPECT_EQ(s.outs, c.outs) << c.outcome;
    EXPECT_EQ(s.userHits, c.hits) << c.outcome;
    EXPECT_EQ(s.userRuns, c.runs) << c.outcome;
    EXPECT_EQ(BannerRow(17), c.row17) << c.outcome;
  }
}

// A run belongs to the current inning; outside innings 1 to 9 only the total counts.
TEST_F(PlaysTest, ScoreRunKeepsTheLineScore) {
  Start(0, 0);
  ScoreRun(game);
  ScoreRun(game);
  EXPECT_EQ(s.inningRuns, 2);
  EXPECT_EQ(s.userLine[4], 2);
  EXPECT_EQ(s.userRuns, 2);
  s.inning = 10;
  ScoreRun(game);
  EXPECT_EQ(s.userRuns, 3);
  EXPECT_EQ(s.userLine[9], 0);
}

}  // namespace
}  // namespace tovrak
