#include "game/turn_loop.h"

#include <gtest/gtest.h>

#include "door/run_end.h"
#include "testing/scripted_game.h"
#include "testing/temp_dir.h"
#include "game/game_setup.h"

namespace tovrak {
namespace {

class TurnLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NewGame(game, true);
    state.sysopLine.fill(0);
  }
  // The game as it stands just before the given inning starts.
  void BeforeInning(int inning, int userRuns, int sysopRuns) {
    state.inning = inning - 1;
    state.userRuns = userRuns;
    state.sysopRuns = sysopRuns;
  }
  std::string Screen(int row, int from, int to) { return s.t.ScreenText(row, from, to); }

  testing::TempWorkDir dir;  // leaving the door writes the player file here
  testing::ScriptedGame s;
  Game& game = s.game();
  GameState& state = game.state;
};

// The end of a game.
TEST_F(TurnLoopTest, LeadingAtATurnInTheNinthWinsAtOnce) {
  BeforeInning(9, 1, 0);
  EXPECT_EQ(PlayGame(game, s.Actions()), GameEnd::kWon);
  EXPECT_EQ(s.Script(), "");
  EXPECT_EQ(state.inning, 9);
}

TEST_F(TurnLoopTest, NoLeadAfterTheNinthLoses) {
  for (int userRuns : {3, 2}) {  // a tie, then behind
    state.inning = 9;
    state.outs = 3;
    state.userRuns = userRuns;
    state.sysopRuns = 3;
    EXPECT_EQ(PlayGame(game, s.Actions()), GameEnd::kLost) << userRuns;
    EXPECT_EQ(state.inning, 10);
  }
}

TEST_F(TurnLoopTest, LeadingInTheEighthPlaysOn) {
  BeforeInning(8, 5, 0);
  s.Type("/y");
  EXPECT_EQ(PlayGame(game, s.Actions()), GameEnd::kLost);  // he quit while ahead
  EXPECT_EQ(state.inning, 10);
}

// Quitting.
TEST_F(TurnLoopTest, QuitPromptAnswers) {
  struct Case {
    std::string keys;
    int userRuns, sysopRuns;
    GameEnd end;
  };
  const Case cases[] = {
      {"/y", 0, 0, GameEnd::kQuitNotAhead},      // level
      {"/Y", 0, 2, GameEnd::kQuitNotAhead},      // behind
      {"/x", 4, 2, GameEnd::kLost},              // any key but ENTER and N quits; ahead: a loss all the same
      {"/n/\r/y", 0, 0, GameEnd::kQuitNotAhead},  // N and ENTER go on playing
  };
  for (const Case& c : cases) {
    SetUp();
    BeforeInning(3, c.userRuns, c.sysopRuns);
    s.Type(c.keys);
    EXPECT_EQ(PlayGame(game, s.Actions()), c.end) << c.keys;
    EXPECT_EQ(s.Script(), "") << c.keys;
  }
  EXPECT_NE(s.Sent().find(" Quit? <y/N> "), std::string::npos);
}

// The batter: a command that redraws the screen keeps him, any other brings the next.
TEST_F(TurnLoopTest, RedrawKeepsTheBatterOtherKeysBringTheNext) {
  struct Case {
    std::string key;
    int batterAfter;
  };
  const Case cases[] = {{"#", 1}, {"mQ", 1}, {"z", 2}, {"-", 2}};
  for (const Case& c : cases) {
    SetUp();
    s.options.messageCenter = true;
    state.batterNo = 0;
    state.sameBatter = false;
    BeforeInning(3, 0, 0);
    s.Type(c.key + "/y");
    PlayGame(game, s.Actions());
    EXPECT_EQ(state.batterNo, c.batterAfter) << c.key;
  }
}

// The keys that work outside the game call the actions the main flow hands
// in; the run's minutes are asked for once a turn.
TEST_F(TurnLoopTest, CommandKeysCallTheirActions) {
  std::string calls;
  const TurnActions actions{.minutesLeft = [&calls] { calls += "t"; return 30; },
                            .toggleColour = [&calls] { calls += "*"; },
                            .showHighScores = [&calls] { calls += "."; },
                            .messageCenter = [&calls] { calls += "M"; }};
  s.options.messageCenter = true;
  BeforeInning(3, 0, 0);
  s.Type("*.m/y");
  EXPECT_EQ(PlayGame(game, actions), GameEnd::kQuitNotAhead);
  EXPECT_EQ(calls, "t*t.tMt");
}

TEST_F(TurnLoopTest, NoKeyInTimeLeavesTheDoor) {
  BeforeInning(1, 0, 0);
  EXPECT_THROW(s.UntilLeave([this] { PlayGame(game, s.Actions()); }), RunEnded);
  EXPECT_NE(s.Sent().find("Thank you for using"), std::string::npos);
}

}  // namespace
}  // namespace tovrak
