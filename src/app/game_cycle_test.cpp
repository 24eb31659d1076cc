#include "app/game_cycle.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fault.h"
#include "platform/signals.h"
#include "door/carrier_watch.h"
#include "door/run_end.h"
#include "testing/records_fixture.h"
#include "testing/scripted_game.h"
#include "testing/temp_dir.h"
#include "game/game_setup.h"
#include "records/usage_log.h"
#include "app/leave_door.h"

namespace tovrak {
namespace {

class GameCycleTest : public ::testing::Test {
 protected:
  std::string Screen(int row, int from, int to) { return s.t.ScreenText(row, from, to); }
  bool Sent(const std::string& text) { return s.Sent().find(text) != std::string::npos; }

  testing::TempWorkDir dir;
  testing::ScriptedGame s;
  Game& game = s.game();
  PlayerFileState& records = s.records;
};

// The roster.
TEST_F(GameCycleTest, RosterNamesAreCutOrPaddedTo33) {
  dir.WriteLines("tovrak.ros", {"Short", std::string(40, 'L'), "3", "4", "5", "6", "7", "8", "Ninth", "extra"});
  const std::array<std::string, 10> roster = ReadRoster();
  EXPECT_EQ(roster[1], "Short" + std::string(28, ' '));
  EXPECT_EQ(roster[2], std::string(33, 'L'));
  EXPECT_EQ(roster[9].substr(0, 5), "Ninth");
}

TEST_F(GameCycleTest, MissingOrShortRosterIsAFault) {
  struct Case {
    bool write;
    int lines, fault;
  };
  for (const Case& c : {Case{false, 0, 53}, Case{true, 8, 62}}) {
    if (c.write) dir.WriteLines("TOVRAK.ROS", std::vector<std::string>(static_cast<size_t>(c.lines), "Name"));
    try {
      ReadRoster();
      ADD_FAILURE() << "no fault";
    } catch (const platform::Fault& fault) {
      EXPECT_EQ(fault.Number(), c.fault);
    }
  }
}

// The end of a game: its text and its count.
TEST_F(GameCycleTest, FinishGameShowsAndCounts) {
  NewGame(game, true);
  FinishGame(game.session, game.options, records, GameEnd::kWon);
  EXPECT_EQ(Screen(14, 29, 67), " You Have Beaten Me - Congratulations! ");
  EXPECT_EQ(records.player.currentWon, 1);
  EXPECT_EQ(records.player.currentPct, "1.000");

  FinishGame(game.session, game.options, records, GameEnd::kLost);
  EXPECT_EQ(Screen(14, 29, 60), " I WIN! Guess I Was Just Lucky! ");
  EXPECT_EQ(records.player.currentLost, 1);
  EXPECT_EQ(records.player.currentPct, " .500");

  FinishGame(game.session, game.options, records, GameEnd::kQuitNotAhead);
  EXPECT_TRUE(Sent(" Better Luck Next Time "));
  EXPECT_EQ(Screen(22, 29, 54), std::string(26, ' '));  // cleared again
  EXPECT_EQ(records.player.currentLost, 2);
  EXPECT_EQ(records.player.currentPct, " .333");
}

// The line goes while the end's text is on its way (a slow line, the text
// out in part): the game is counted all the same, won or lost.
struct HungUpEnd {
  const char* name;
  GameEnd end;
  const char* text;
  int won, lost;
};

class HangUpAtTheEndTest : public testing::RecordsTest, public ::testing::WithParamInterface<HungUpEnd> {};

TEST_P(HangUpAtTheEndTest, TheGameIsCountedBeforeItsEndIsShown) {
  WritePlayers({testing::Player("JOHN SMITH", 2, 1, " .667")});
  ASSERT_EQ(FindOrAdd(), PlayerLookup::kExisting);
  InstallCarrierWatch(game.session);
  s.HangUpWhenSent(GetParam().text);
  EXPECT_THROW(FinishGame(game.session, game.options, records, GetParam().end), RunEnded);
  const std::vector<PlayerRecord> players = Players();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].gamesWon, GetParam().won);
  EXPECT_EQ(players[0].gamesLost, GetParam().lost);
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, HangUpAtTheEndTest,
                         ::testing::Values(HungUpEnd{"Won", GameEnd::kWon, "Congratulations!", 3, 1},
                                           HungUpEnd{"Lost", GameEnd::kLost, "Guess I Was Just Lucky!", 2, 2},
                                           HungUpEnd{"Quit", GameEnd::kQuitNotAhead, "Better Luck Next Time", 2, 2}),
                         [](const ::testing::TestParamInfo<HungUpEnd>& param) { return std::string(param.param.name); });

// A caller who hangs up as soon as he sees that he won (in the pause after
// the text) still has the game counted in his record.
class FinishGameRecordsTest : public testing::RecordsTest {};

TEST_F(FinishGameRecordsTest, AWinIsCountedBeforeThePauseAfterIt) {
  WritePlayers({testing::Player("JOHN SMITH", 2, 1, " .667")});
  ASSERT_EQ(FindOrAdd(), PlayerLookup::kExisting);
  NewGame(game, true);
  platform::RaiseHangupForTest();
  EXPECT_THROW(FinishGame(game.session, game.options, records, GameEnd::kWon), RunEnded);
  platform::ClearHangupForTest();
  EXPECT_TRUE(Sent(" You Have Beaten Me - Congratulations! "));
  const std::vector<PlayerRecord> players = Players();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].gamesWon, 3);
  EXPECT_EQ(players[0].winPct, " .750");
}

// The usage log cannot take its "(OFF)" line (a full disk, here a
// directory in its place): the way out goes on to the farewell and the
// run's own end, and the sysop finds the log named in TOVRAK.LOG.
TEST_F(FinishGameRecordsTest, AUsageLogThatCannotBeWrittenDoesNotStopTheWayOut) {
  s.options.usageLog = true;
  WriteUsageLog(game.session.run, game.options, records, "ON ");
  std::filesystem::remove(dir.PathTo("USAGE0"));
  std::filesystem::create_directory(dir.PathTo("USAGE0"));
  s.Type("\r\r\r");  // through the top players
  try {
    LeaveDoor(game.session, game.options, records);
  } catch (const RunEnded& exit) {
    EXPECT_EQ(exit.exitCode, 0);
  }
  EXPECT_TRUE(Sent("Thank you for using"));
  EXPECT_NE(dir.Read("TOVRAK.LOG").find("(OFF) line not written"), std::string::npos);
}

// Another game?
TEST_F(GameCycleTest, AnotherGameTakesOnlyYNOrEnter) {
  NewGame(game, true);
  records.player.currentTodayGames = 1;
  s.options.maxGamesPerDay = 3;
  for (const std::string keys : {"xY", "\r"}) {
    game.anotherGame = false;
    s.Type(keys);
    OfferAnotherGame(game);
    EXPECT_TRUE(game.anotherGame) << keys;
    EXPECT_EQ(s.Script(), "");
  }
  s.Type("n");
  EXPECT_THROW(s.UntilLeave([this] { OfferAnotherGame(game); }), RunEnded);
  EXPECT_TRUE(Sent("Thank you for using"));
}

TEST_F(GameCycleTest, DayLimitReachedShowsTheLimitScreen) {
  NewGame(game, true);
  records.player.currentTodayGames = 2;
  s.options.maxGamesPerDay = 2;
  s.options.maxGamesText = "2";
  s.Type("q\r");  // any key, then ENTER at the limit screen
  EXPECT_THROW(s.UntilLeave([this] { OfferAnotherGame(game); }), RunEnded);
  EXPECT_TRUE(Sent(" Press   ANY   Key "));
  EXPECT_TRUE(Sent(" ( 2)  for today.  You can play again tomorrow"));
  EXPECT_FALSE(Sent("Another Game?"));
}

// Instructions?
TEST_F(GameCycleTest, InstructionPromptAndItsDefault) {
  dir.WriteLines("TOVRAK.INS", {"How to play Zorvik Slambo"});
  struct Case {
    std::string instructionsDefault, keys;
    bool shown;
  };
  const Case cases[] = {
      {"N", "\r", false}, {"N", "n", false}, {"N", "y\r", true},
      {"Y", "\r\r", true},  // ENTER takes the default
      {"N", "x?n", false},  // anything else asks again
  };
  for (const Case& c : cases) {
    testing::ScriptedGame fresh;
    fresh.options.instructionsDefault = c.instructionsDefault == "Y";
    fresh.Type(c.keys);
    InstructionPrompt(fresh.game());
    EXPECT_EQ(fresh.Script(), "") << c.keys;
    EXPECT_EQ(fresh.Sent().find("How to play") != std::string::npos, c.shown) << c.keys;
  }
}

}  // namespace
}  // namespace tovrak
