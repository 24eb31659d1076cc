// The player file across door runs, through the real binary as a BBS starts
// it: a caller's counts are kept from one run to the next, the day's limit
// turns the next run away, and the first run of a new month writes the old
// month's best player into the Hall of Fame once.
#include "bbs_tree.h"
#include "caller.h"
#include "prompts.h"
#include "pty_runner.h"
#include "stored_players.h"
#include "term_emulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAnyKey = " Press   ANY   Key ";
constexpr std::string_view kLimit = "You have  played the  maximum number  of games";
constexpr std::string_view kTopPlayers = "ZORVIK SLAMBO       TOP         PLAYERS";
constexpr std::string_view kMaintenance = "Performing Monthly Hall of Fame Maintenance";
constexpr std::string_view kReloads = "Please wait while The Dugout BBS reloads.";
constexpr std::string_view kCaller = "DANA REYES";  // the host's DOOR.SYS

class RecordsE2eTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built"; }

  fs::path Config(const std::string& gamesPerDay) const {
    std::vector<std::string> config = tree_.ConfigLines();
    config.at(5) = gamesPerDay;
    return BbsTree::WriteConfig(tree_.DoorDir(), config);
  }

  fs::path PlayerFile() const { return tree_.DoorDir() / "TOVRAK.USR"; }

  // The configuration with the usage log kept and `changes` (line, text) made.
  fs::path ConfigWith(const std::vector<std::pair<std::size_t, std::string>>& changes) const {
    std::vector<std::string> config = tree_.ConfigLines();
    config.at(4 + 33) = "Y";  // UsageLog
    for (const auto& [line, text] : changes) config.at(line) = text;
    return BbsTree::WriteConfig(tree_.DoorDir(), config);
  }

  // The lines of the one usage log in the door's directory.
  std::vector<std::string> UsageLog() const {
    std::vector<fs::path> logs;
    for (const fs::directory_entry& entry : fs::directory_iterator(tree_.DoorDir())) {
      if (entry.path().filename().string().rfind("USAGE", 0) == 0) logs.push_back(entry.path());
    }
    EXPECT_EQ(logs.size(), 1u);
    return logs.empty() ? std::vector<std::string>{} : CrLfLines(ReadFile(logs[0]));
  }

  static void ExpectOnAndOff(const std::vector<std::string>& lines) {
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 16), "(ON ) DANA REYES");
    EXPECT_EQ(lines[1].substr(0, 16), "(OFF) DANA REYES");
    EXPECT_EQ(lines[2], std::string(79, '-'));
  }

  std::string SysopLog() const {
    const fs::path log = tree_.DoorDir() / "TOVRAK.LOG";
    return fs::exists(log) ? ReadFile(log) : "";
  }

  // From the end of a game or the limit screen: through the top players
  // (and the Hall of Fame, when there is one) to the farewell.
  static void LeaveThroughTopPlayers(Caller& caller) {
    for (int prompt = 0; prompt < 3; ++prompt) {
      const std::optional<std::size_t> next = caller.AnswerAny("\r", {kReloads, kPressEnter});
      ASSERT_TRUE(next.has_value()) << "no farewell. " << caller.Report();
      if (*next == 0) return;
    }
    ADD_FAILURE() << "no farewell after three prompts. " << caller.Report();
  }

  // One run: no instructions, the first game quit at its first turn, no
  // other game. `atGame` looks at the game screen, `atTopPlayers` at the top
  // players shown when leaving.
  template <typename AtGame, typename AtTopPlayers>
  void PlayOneQuitGame(const fs::path& config, AtGame atGame, AtTopPlayers atTopPlayers) {
    PtyRunner runner;
    runner.Start(tree_.DoorCommand(config));
    Caller caller(runner, InputEncoding::kCp437);
    ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << "no instructions prompt. " << caller.Report();
    ASSERT_TRUE(caller.Answer("N", kTurn)) << "no game. " << caller.Report();
    atGame(caller.screen());
    ASSERT_TRUE(caller.Answer("/", "Quit?")) << caller.Report();
    const std::optional<std::size_t> after = caller.AnswerAny("Y", {kAnotherGame, kAnyKey});
    ASSERT_TRUE(after.has_value()) << "nothing after the game. " << caller.Report();
    if (*after == 0) {
      ASSERT_TRUE(caller.Answer("N", kTopPlayers)) << "no top players. " << caller.Report();
    } else {
      ASSERT_TRUE(caller.Answer("x", kLimit)) << "no limit screen. " << caller.Report();
      ASSERT_TRUE(caller.Answer("\r", kTopPlayers)) << "no top players. " << caller.Report();
    }
    atTopPlayers(caller.screen());
    ASSERT_NO_FATAL_FAILURE(LeaveThroughTopPlayers(caller));
    const PtyExit run = caller.Finish();
    EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  }

  BbsTree tree_;
};

TEST_F(RecordsE2eTest, TwoRunsOfOneCallerKeepTheirCounts) {
  const fs::path config = Config("3");
  const auto nothing = [](const TermEmulator&) {};
  ASSERT_NO_FATAL_FAILURE(PlayOneQuitGame(config, nothing, [](const TermEmulator& screen) {
    EXPECT_EQ(screen.Text(5, 10, 10), kCaller) << screen.Dump();
    EXPECT_EQ(screen.Text(5, 38, 11), "  0       1") << screen.Dump();
  }));
  std::vector<StoredPlayer> players = ReadPlayers(PlayerFile());
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].name, kCaller);
  EXPECT_EQ(players[0].lost, 1);
  EXPECT_EQ(players[0].todayGames, 1);

  // The second run starts from the first one's counts: its game is the day's second.
  ASSERT_NO_FATAL_FAILURE(PlayOneQuitGame(
      config,
      [](const TermEmulator& screen) {
        EXPECT_EQ(screen.Text(8, 61, 2), " 2") << screen.Dump();
        EXPECT_EQ(screen.Text(11, 64, 10), "  0      1") << screen.Dump();
      },
      [](const TermEmulator& screen) { EXPECT_EQ(screen.Text(5, 38, 11), "  0       2") << screen.Dump(); }));
  players = ReadPlayers(PlayerFile());
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].won, 0);
  EXPECT_EQ(players[0].lost, 2);
  EXPECT_EQ(players[0].todayGames, 2);
  EXPECT_EQ(players[0].monthGames, 2);
  EXPECT_EQ(players[0].lastOn.substr(0, 5), TwoDigits(Today().tm_mon + 1) + "-" + TwoDigits(Today().tm_mday));
}

// The clock on April 1, stepped back to March 31 and forward again: March is
// closed once, and April's player file is never emptied on the way.
TEST_F(RecordsE2eTest, AClockSteppedBackClosesNoMonthAgain) {
  if (!PtyRunner::FaketimeAvailable()) GTEST_SKIP() << "libfaketime is not installed";
  WriteFile(PlayerFile(), RecordBytes("03", "OLD CHAMP", 5, 1, " .833"));
  const fs::path config = Config("9");
  for (const char* clock : {"@2026-04-01 10:00:00", "@2026-03-31 23:00:00", "@2026-04-01 11:00:00"}) {
    SCOPED_TRACE(clock);
    PtyRunner runner;
    PtyCommand command = tree_.DoorCommand(config);
    command.fake_clock = std::string(clock) + " x10";
    runner.Start(command);
    Caller caller(runner, InputEncoding::kCp437);
    const PtyExit run = DeclineQuitAndLeave(caller, kReloads);
    EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  }
  const std::string hall = ReadFile(tree_.DoorDir() / "ZEFHOF.ASC");
  EXPECT_NE(hall.find("03/26  OLD CHAMP"), std::string::npos) << hall;
  EXPECT_EQ(hall.find("03/26", hall.find("03/26") + 1), std::string::npos) << hall;
  EXPECT_EQ(hall.find("04/26"), std::string::npos) << hall;
  const std::vector<StoredPlayer> players = ReadPlayers(PlayerFile());
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].lost, 3) << "April's games were emptied away";
  EXPECT_NE(SysopLog().find("2026-03 is before the month last closed, 2026-04"), std::string::npos) << SysopLog();
}

TEST_F(RecordsE2eTest, TheDaysLimitTurnsTheNextRunAway) {
  const fs::path config = Config("1");
  const auto nothing = [](const TermEmulator&) {};
  ASSERT_NO_FATAL_FAILURE(PlayOneQuitGame(config, nothing, nothing));

  PtyRunner runner;
  runner.Start(tree_.DoorCommand(config));
  Caller caller(runner, InputEncoding::kCp437);
  ASSERT_TRUE(caller.Await(kLimit)) << "no limit screen. " << caller.Report();
  EXPECT_EQ(caller.screen().Text(10, 18, 5), " ( 1)");
  EXPECT_FALSE(caller.screen().Contains(kInstructionsPrompt));
  ASSERT_TRUE(caller.Answer("\r", kTopPlayers)) << "no top players. " << caller.Report();
  ASSERT_NO_FATAL_FAILURE(LeaveThroughTopPlayers(caller));
  const PtyExit run = caller.Finish();
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  const std::vector<StoredPlayer> players = ReadPlayers(PlayerFile());
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].todayGames, 1);  // the refused attempt of a used-up day is not counted
}

TEST_F(RecordsE2eTest, ANewMonthWritesOneHallOfFameLine) {
  const std::tm today = Today();
  const int lastMonth = (today.tm_mon + 6) % 12 + 1;  // neither this month nor the next
  const std::string month = TwoDigits(lastMonth);
  WriteFile(PlayerFile(), RecordBytes(month, "OLD CHAMP", 5, 1, " .833") + RecordBytes(month, "RUNNER UP", 1, 3, " .250"));
  const fs::path config = Config("3");
  const auto nothing = [](const TermEmulator&) {};

  PtyRunner runner;
  runner.Start(tree_.DoorCommand(config));
  {
    Caller caller(runner, InputEncoding::kCp437);
    ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << "no instructions prompt. " << caller.Report();
    EXPECT_TRUE(caller.screen().Contains(kMaintenance)) << "no maintenance notice. " << caller.Report();
    ASSERT_TRUE(caller.Answer("N", kTurn)) << caller.Report();
    ASSERT_TRUE(caller.Answer("/", "Quit?")) << caller.Report();
    ASSERT_TRUE(caller.Answer("Y", kAnotherGame)) << caller.Report();
    ASSERT_TRUE(caller.Answer("N", kTopPlayers)) << caller.Report();
    // Only this month's caller is listed now.
    EXPECT_EQ(caller.screen().Text(5, 10, 10), kCaller);
    EXPECT_FALSE(caller.screen().Contains("OLD CHAMP"));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughTopPlayers(caller));
    EXPECT_NE(runner.output().find("Zorvik Slambo  Hall of Fame"), std::string::npos) << "the Hall of Fame not shown";
    const PtyExit run = caller.Finish();
    EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  }
  const int labelYear = today.tm_mon == 0 ? today.tm_year + 1899 : today.tm_year + 1900;
  const std::string line = month + "/" + TwoDigits(labelYear) + "  OLD CHAMP" + std::string(21, '.') + "        0";
  std::vector<std::string> hall = CrLfLines(ReadFile(tree_.DoorDir() / "ZEFHOF.ASC"));
  ASSERT_EQ(hall.size(), 4u);
  EXPECT_EQ(hall[1].substr(hall[1].find_first_not_of(' ')), "Zorvik Slambo  Hall of Fame");
  EXPECT_EQ(hall[3].substr(hall[3].find_first_not_of(' ')), line);
  std::vector<StoredPlayer> players = ReadPlayers(PlayerFile());
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].name, kCaller);
  EXPECT_EQ(players[0].createdMonth, TwoDigits(today.tm_mon + 1));
  EXPECT_TRUE(fs::exists(tree_.DoorDir() / "TOVRAKUS.LCK"));

  // The next run of the same month closes nothing.
  ASSERT_NO_FATAL_FAILURE(PlayOneQuitGame(config, nothing, nothing));
  hall = CrLfLines(ReadFile(tree_.DoorDir() / "ZEFHOF.ASC"));
  EXPECT_EQ(hall.size(), 4u);
  players = ReadPlayers(PlayerFile());
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].lost, 2);
}

// The same caller on two nodes at once: both games are admitted before
// either ends, and the player file keeps both of them.
TEST_F(RecordsE2eTest, TheSameCallerOnTwoNodesKeepsBothGames) {
  const fs::path config = Config("3");
  PtyRunner first;
  PtyRunner second;
  first.Start(tree_.DoorCommand(config));
  Caller one(first, InputEncoding::kCp437);
  ASSERT_TRUE(one.Await(kInstructionsPrompt)) << "no instructions prompt. " << one.Report();
  ASSERT_TRUE(one.Answer("N", kTurn)) << "no game. " << one.Report();
  second.Start(tree_.DoorCommand(config));
  Caller two(second, InputEncoding::kCp437);
  ASSERT_TRUE(two.Await(kInstructionsPrompt)) << "no instructions prompt. " << two.Report();
  ASSERT_TRUE(two.Answer("N", kTurn)) << "no game. " << two.Report();
  for (Caller* caller : {&one, &two}) {
    ASSERT_TRUE(caller->Answer("/", "Quit?")) << caller->Report();
    ASSERT_TRUE(caller->Answer("Y", kAnotherGame)) << caller->Report();
  }
  for (Caller* caller : {&one, &two}) {
    ASSERT_TRUE(caller->Answer("N", kTopPlayers)) << "no top players. " << caller->Report();
    ASSERT_NO_FATAL_FAILURE(LeaveThroughTopPlayers(*caller));
    const PtyExit run = caller->Finish();
    EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  }
  const std::vector<StoredPlayer> players = ReadPlayers(PlayerFile());
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].lost, 2);
  EXPECT_EQ(players[0].todayGames, 2);
  EXPECT_EQ(players[0].monthGames, 2);
}

// A blackout period all day: the caller is told so and sent back, and the
// usage log's "OFF" follows its "ON ".
TEST_F(RecordsE2eTest, ABlackoutPeriodTurnsTheCallerAway) {
  PtyRunner runner;
  runner.Start(tree_.DoorCommand(ConfigWith({
      {4 + 22, "2359/2358"},  // Blackout1: across midnight, all day
      {4 + 23, "0000/2359"},  // Blackout2: all day too
      {4 + 24, "not a time"},
  })));
  Caller caller(runner, InputEncoding::kCp437);
  ASSERT_TRUE(caller.Await("This Door is Not Available")) << caller.Report();
  EXPECT_EQ(caller.screen().Text(10, 27, 24), "Between  23:59 and 23:58");
  EXPECT_EQ(caller.screen().Text(11, 27, 24), "         00:00 and 23:59");
  ASSERT_TRUE(caller.Answer("\r", kReloads)) << caller.Report();
  const PtyExit run = caller.Finish();
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  EXPECT_FALSE(fs::exists(PlayerFile()));
  ExpectOnAndOff(UsageLog());
  EXPECT_NE(SysopLog().find("Blackout3=\"not a time\""), std::string::npos);
}

// A caller who hangs up still leaves the usage log: its "(OFF)" line is
// written on the way out.
TEST_F(RecordsE2eTest, AHangUpStillEndsTheUsageLogEntry) {
  PtyRunner runner;
  runner.Start(tree_.DoorCommand(ConfigWith({}), false));
  Caller caller(runner, InputEncoding::kCp437);
  ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << "no instructions prompt. " << caller.Report();
  runner.HangUp();
  const PtyExit run = runner.Wait();
  EXPECT_TRUE(run.exited) << HowItEnded(run);
  ExpectOnAndOff(UsageLog());
}

// The idle limit and a fault end the run from deep inside; the usage log
// still gets its "(OFF)" line, once.
TEST_F(RecordsE2eTest, IdleLimitAndFaultStillEndTheUsageLogEntry) {
  if (!PtyRunner::FaketimeAvailable()) GTEST_SKIP() << "faketime is not installed";
  struct Case {
    const char* name;
    bool rosterMissing;  // a fault (53) right after the "(ON )" line
    int exitCode;
  };
  const Case cases[] = {
      {"idle at the instructions prompt", false, 0},
      {"roster missing", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::directory_entry& entry : fs::directory_iterator(tree_.DoorDir())) {
      if (entry.path().filename().string().rfind("USAGE", 0) == 0) fs::remove(entry.path());
    }
    if (c.rosterMissing) fs::rename(tree_.DoorDir() / "TOVRAK.ROS", tree_.root() / "TOVRAK.ROS");
    PtyRunner runner;
    PtyCommand command = tree_.DoorCommand(ConfigWith({}));
    command.clock_factor = 60;  // the five idle minutes pass in five seconds
    runner.Start(command);
    const PtyExit run = runner.Wait();
    EXPECT_TRUE(run.exited && run.exit_code == c.exitCode) << HowItEnded(run);
    ExpectOnAndOff(UsageLog());
    if (c.rosterMissing) fs::rename(tree_.root() / "TOVRAK.ROS", tree_.DoorDir() / "TOVRAK.ROS");
  }
}

// The top-players bulletin cannot be written (its "directory" is a file): the
// sysop finds it named in TOVRAK.LOG, and the caller's run ends as always.
TEST_F(RecordsE2eTest, AnUnwritableBulletinDoesNotEndTheRunInAFault) {
  const fs::path bulletin = tree_.DoorDir() / "TOVRAK.INS" / "top.asc";
  const auto nothing = [](const TermEmulator&) {};
  ASSERT_NO_FATAL_FAILURE(PlayOneQuitGame(ConfigWith({{4 + 3, bulletin.string()}}), nothing, nothing));
  EXPECT_NE(SysopLog().find("Bulletin " + bulletin.string() + " not written"), std::string::npos) << SysopLog();
  EXPECT_FALSE(fs::exists(tree_.DoorDir() / "QUORVA.ERR"));
  ExpectOnAndOff(UsageLog());
}

// 1,000 random bytes as the player file: the caller plays, nothing of the
// file is closed or changed, and the sysop is told once.
TEST_F(RecordsE2eTest, ADamagedPlayerFileIsLeftAsItIs) {
  std::string junk(1000, '\0');
  unsigned seed = 7;
  for (char& byte : junk) byte = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  WriteFile(PlayerFile(), junk);
  const auto nothing = [](const TermEmulator&) {};
  ASSERT_NO_FATAL_FAILURE(PlayOneQuitGame(Config("3"), nothing, nothing));
  EXPECT_EQ(ReadFile(PlayerFile()), junk);
  const std::string log = SysopLog();
  const std::size_t named = log.find("TOVRAK.USR is damaged");
  EXPECT_NE(named, std::string::npos) << log;
  EXPECT_EQ(log.find("TOVRAK.USR is damaged", named + 1), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(tree_.DoorDir() / "ZEFHOF.ASC"));
}

}  // namespace
}  // namespace tovrak::e2e
