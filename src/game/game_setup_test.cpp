#include "game/game_setup.h"

#include "screen/display_text.h"
#include "testing/cp437_runs.h"
#include "testing/game_fixture.h"
#include "testing/rules_fixture.h"
#include "game/game_screen.h"

namespace tovrak {
namespace {

using testing::Chars;

class GameSetupTest : public testing::GameTest {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 9; ++i) game.Roster[i] = "Batter " + std::to_string(i) + std::string(20, ' ');
  }
  std::string BatterLine() { return t.ScreenText(13, 29, 80); }
  static std::string Shown(int batter) {
    std::string line = "Batter: Batter " + std::to_string(batter) + " ";
    return line + std::string(52 - line.size(), ' ');
  }
};

// The rules of the set-up and of each turn: no screen.
class SetupRulesTest : public testing::RulesTest {};

// The computer's innings: draws of 0 to 4 count as drawn, 5 and 6 as 0.
TEST_F(SetupRulesTest, SysopInningsCountFiveAndSixAsNothing) {
  bool sawFiveOrSix = false;
  for (int round = 0; round < 5; ++round) {
    RandomGenerator peek = random;
    s.sysopRuns = 17;
    DrawSysopInnings(s, random);
    for (int i = 1; i <= 9; ++i) {
      const int drawn = peek.Draw(7);
      sawFiveOrSix = sawFiveOrSix || drawn > 4;
      EXPECT_EQ(s.sysopLine[i], drawn > 4 ? 0 : drawn) << "inning " << i << " drew " << drawn;
      EXPECT_EQ(s.inningCol[i], 10 + 4 * (i - 1));
    }
    EXPECT_EQ(s.sysopRuns, 0);
  }
  EXPECT_TRUE(sawFiveOrSix) << "the rounds drew no 5 or 6";
}

// The first game: a fresh state but the batting order, the whole screen, and
// the caller's cells still blank.
TEST_F(GameSetupTest, FirstGame) {
  s.batterNo = 4;
  s.sameBatter = true;
  s.userHits = 9;
  s.inning = 7;
  s.userLine[2] = 3;
  player.currentPct = "0.000";
  NewGame(game, true);
  EXPECT_EQ(s.batterNo, 4);
  EXPECT_TRUE(s.sameBatter);
  EXPECT_EQ(s.userHits, 0);
  EXPECT_EQ(s.inning, 0);
  EXPECT_EQ(s.userLine[2], 0);
  EXPECT_EQ(s.inningCol[9], 42);
  EXPECT_EQ(t.ScreenText(2, 3, 7), "Sysop");
  EXPECT_EQ(t.ScreenText(2, 52, 53), "na");
  EXPECT_EQ(t.ScreenText(2, 57, 58), "na");
  EXPECT_EQ(t.ScreenText(4, 10, 11), "  ");
  EXPECT_EQ(t.ScreenText(4, 47, 48), "  ");
  EXPECT_EQ(t.ScreenText(4, 52, 53), "  ");
  EXPECT_EQ(t.ScreenText(11, 76, 80), " .000");
}

// A later game keeps the screen and clears the last game's cells; the caller's
// hits, outs and runs show 0 at once.
TEST_F(GameSetupTest, LaterGame) {
  NewGame(game, true);
  s = GameState{};
  s.batterNo = 6;
  s.inning = 9;
  s.outs = 3;
  SetBases(s, kFirst | kThird);
  s.userHits = 12;
  s.userRuns = 5;
  s.userLine[9] = 2;
  s.fieldRoll = 3;
  for (int col = 10; col <= 44; ++col) {
    t.screen().Set(2, col, {'5', 0x0E});
    t.screen().Set(4, col, {'3', 0x0D});
  }
  t.screen().Set(4, 52, {'1', 0x0D});
  t.screen().Set(18, 42, {'Q', 0x4F});
  DisplayText(game.session.out, " You Have Beaten Me - Congratulations! ", {.fg = 14, .bg = 4, .row = 14, .col = 29});
  player.currentWon = 1;
  player.currentPct = "1.000";

  NewGame(game, false);
  EXPECT_EQ(s.batterNo, 6);
  EXPECT_EQ(s.inning, 0);
  EXPECT_EQ(Bases(s), 0);
  EXPECT_EQ(s.outs, 0);
  EXPECT_EQ(s.userHits, 0);
  EXPECT_EQ(s.userRuns, 0);
  EXPECT_EQ(s.userLine[9], 0);
  EXPECT_EQ(s.fieldRoll, 0);
  EXPECT_EQ(t.ScreenText(14, 29, 80), std::string(52, ' '));
  EXPECT_EQ(t.ScreenText(2, 10, 11), "  ");
  EXPECT_EQ(t.ScreenText(2, 42, 43), "  ");
  EXPECT_EQ(t.ScreenText(4, 10, 11), "  ");
  EXPECT_EQ(t.ScreenText(4, 42, 43), "  ");
  EXPECT_EQ(t.ScreenText(2, 52, 53), "na");
  EXPECT_EQ(t.ScreenText(4, 52, 53), " 0");
  EXPECT_EQ(t.ScreenText(4, 58, 58), "0");
  EXPECT_EQ(t.ScreenText(4, 47, 48), " 0");
  EXPECT_EQ(t.ScreenText(18, 42, 52), Chars({{176, 11}}));
  EXPECT_EQ(t.screen().At(15, 23).ch, ' ');
  EXPECT_EQ(t.screen().At(1, 11).ch, 205);
  EXPECT_EQ(t.ScreenText(11, 64, 80), "  1      0  1.000");
}

// The computer's half: bases and outs cleared, its runs added.
TEST_F(SetupRulesTest, SysopHalf) {
  s.inning = 3;
  s.sysopLine[3] = 4;
  s.sysopRuns = 5;
  s.outs = 3;
  s.inningRuns = 2;
  SetBases(s, kFirst | kSecond);
  PlaySysopHalf(s);
  EXPECT_EQ(s.sysopRuns, 9);
  EXPECT_EQ(s.outs, 0);
  EXPECT_EQ(s.inningRuns, 0);
  EXPECT_EQ(Bases(s), 0);
}

// Its view: the computer's inning and total, no outs, empty bases.
TEST_F(GameSetupTest, SysopHalfShown) {
  s.inning = 3;
  s.inningCol[3] = 18;
  s.sysopLine[3] = 4;
  s.sysopRuns = 9;
  ShowSysopHalf(t.session().out, s);
  EXPECT_EQ(t.ScreenText(2, 18, 19), " 4");
  EXPECT_EQ(t.ScreenText(2, 46, 48), "  9");
  EXPECT_EQ(t.ScreenText(4, 58, 58), "0");
  EXPECT_EQ(t.screen().At(8, 14).ch, ' ');
  EXPECT_EQ(t.ScreenAttr(8, 14), 0xFC);
}

// The batting order: 1 to start the run, 9 followed by 1, the same batter
// (and nothing to show) once after a redraw.
TEST_F(SetupRulesTest, NextBatter) {
  struct Case {
    int batterNo;
    bool sameBatter;
    int next;
    bool shown;
  };
  const Case cases[] = {
      {0, false, 1, true}, {4, false, 5, true}, {9, false, 1, true}, {4, true, 4, false}, {12, false, 1, true},
  };
  for (const Case& c : cases) {
    s.batterNo = c.batterNo;
    s.sameBatter = c.sameBatter;
    EXPECT_EQ(NextBatter(s), c.shown) << c.batterNo << "/" << c.sameBatter;
    EXPECT_EQ(s.batterNo, c.next) << c.batterNo << "/" << c.sameBatter;
    EXPECT_FALSE(s.sameBatter);
  }
}

// The batter line replaces what row 13 showed.
TEST_F(GameSetupTest, BatterLine) {
  DisplayText(game.session.out, std::string(52, 'x'), {.row = 13, .col = 29});
  ShowBatter(t.session().out, game.Roster[7]);
  EXPECT_EQ(BatterLine(), Shown(7));
  EXPECT_EQ(t.ScreenAttr(13, 29), 0x1E);  // "Batter:" in yellow on blue
  EXPECT_EQ(t.ScreenAttr(13, 39), 0x1F);
}

// The order runs on across games, and a redraw keeps the batter with an empty line.
TEST_F(GameSetupTest, BattingOrderAcrossGamesAndRedraws) {
  NewGame(game, true);
  EXPECT_TRUE(NextBatter(s));
  EXPECT_EQ(s.batterNo, 1);
  s.batterNo = 4;
  NewGame(game, false);
  EXPECT_TRUE(NextBatter(s));
  EXPECT_EQ(s.batterNo, 5);
  ShowBatter(t.session().out, game.Roster[5]);

  RedrawGame(game);
  EXPECT_EQ(BatterLine(), std::string(52, ' '));
  EXPECT_FALSE(NextBatter(s));
  EXPECT_EQ(s.batterNo, 5);
  EXPECT_TRUE(NextBatter(s));
  EXPECT_EQ(s.batterNo, 6);
}

// The die's ten faces, each drawn as likely as the others.
TEST_F(SetupRulesTest, RollOutcomeDrawsOneOfTenFaces) {
  const Outcome faces[] = {Outcome::kSingle,     Outcome::kDouble,  Outcome::kTriple, Outcome::kHomeRun,
                           Outcome::kGroundBall, Outcome::kFlyBall, Outcome::kWalk,   Outcome::kGroundBall,
                           Outcome::kFlyBall,    Outcome::kStrikeOut};
  for (int face = 1; face <= 10; ++face) {
    NextDraw(10, face - 1);
    RollOutcome(s, random);
    EXPECT_EQ(s.outcome, faces[face - 1]) << face;
  }
}

}  // namespace
}  // namespace tovrak
