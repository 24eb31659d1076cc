/*
 * Tests the start-up configuration: ReadGameLines finding the 35 game lines, CheckGameLines
 * turning them into GameOptions while changing the caller's flags, and CheckLeagueBbsName turning
 * the league off. The fixture starts each check from the built-in defaults and a fixed caller
 * (security 100, 45 minutes left, DOOR.SYS, record 12), and each case changes one line or caller
 * field from there. CheckGameLines writes into the caller info it is given, so cases sharing a
 * fixture either rerun SetUp or set every field they depend on. Faults are checked by their number
 * through platform::Fault.
 */
#include "door/game_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/fault.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

// Each test gets a fresh TestDoor, but within one test the caller info is shared, so flags changed
// by one Check are seen by the next.
class GameConfigTest : public ::testing::Test {
 protected:
  // Also rerun at the start of each table case to restore the defaults; the 45 minutes left is the
  // value the run-minute cases fall back to.
  void SetUp() override {
    lines = DefaultGameLines();
    session.run.info.securityLevel = 100;
    session.run.info.minutesRemaining = 45;
    session.run.info.userName = "Ada Lovelace";
    session.run.info.dropFileKind = DropFileKind::kDoorSys;
    session.run.info.userRecordNumber = 12;
  }
  // g is the 1-based line number, so Set(35, ...) writes lines[34].
  void Set(int g, const std::string& value) { lines[static_cast<size_t>(g - 1)] = value; }
  // Passes the session's caller info by reference, so the flags Check changes stay changed for
  // later checks in the same test.
  GameOptions Check() { return CheckGameLines(session.run.info, lines); }

  testing::TestDoor t;
  Session& session = t.session();
  std::vector<std::string> lines;
};

// Values: each line's range and default.
TEST_F(GameConfigTest, ValuesAreCheckedAndDefaulted) {
  struct Case {
    int g;
    std::string value;
    std::function<bool(const GameOptions&)> holds;
    const char* what;
  };
  // Worked numbers: G9 is idle minutes, so 3 gives 3 × 60 = 180 s, 2.5 is taken as 2 (120 s), and
  // 1 or 5 give 299 s. G10 30 is kept because it is under the 45 minutes left, while 50, 0, 61 or
  // a letter all give 45.
  const Case cases[] = {
      {9, "3", [](auto& o) { return o.idleSeconds == 180; }, "G9 3 gives 180 s"},
      {9, "1", [](auto& o) { return o.idleSeconds == 299; }, "G9 1 gives 299 s"},
      {9, "5", [](auto& o) { return o.idleSeconds == 299; }, "G9 5 gives 299 s"},
      {9, "2.5", [](auto& o) { return o.idleSeconds == 120; }, "G9 2.5 rounds to 2"},
      {10, "0", [](auto& o) { return o.runMinutes == 45; }, "G10 0 gives the minutes left"},
      {10, "61", [](auto& o) { return o.runMinutes == 45; }, "G10 61 gives the minutes left"},
      {10, "x", [](auto& o) { return o.runMinutes == 45; }, "G10 a letter gives the minutes left"},
      {10, "30", [](auto& o) { return o.runMinutes == 30; }, "G10 30 kept"},
      {10, "50", [](auto& o) { return o.runMinutes == 45; }, "G10 above the minutes left"},
      {3, "28", [](auto& o) { return o.carryOverDays == 0; }, "G3 above 27"},
      {3, "27", [](auto& o) { return o.carryOverDays == 27; }, "G3 27 kept"},
      {2, "0", [](auto& o) { return o.maxGamesPerDay == 1 && o.maxGamesText == "0"; }, "G2 below 1"},
      {12, "maybe", [](auto& o) { return o.monthlyReset; }, "G12 any word gives Y"},
      {12, "n", [](auto& o) { return !o.monthlyReset; }, "G12 n"},
      {29, "yes", [](auto& o) { return !o.instructionsDefault; }, "G29 any word but Y gives N"},
      {29, "y", [](auto& o) { return o.instructionsDefault; }, "G29 y"},
      {33, "y", [](auto& o) { return o.messageCenter; }, "G33 y"},
      {33, "N0", [](auto& o) { return !o.messageCenter; }, "G33 other"},
      {34, "y", [](auto& o) { return o.usageLog; }, "G34 y in any case"},
      {34, "YES", [](auto& o) { return !o.usageLog; }, "G34 other"},
      {31, " 12.5", [](auto& o) { return o.hallOfFameMax == 12; }, "G31 a number"},
      {35, "", [](auto& o) { return o.contentRating == "G"; }, "G35 empty"},
      {35, "PG-13X", [](auto& o) { return o.contentRating == "G"; }, "G35 six characters"},
      {35, "PG-13", [](auto& o) { return o.contentRating == "PG-13"; }, "G35 five characters kept"},
      {30, "0", [](auto& o) { return o.topPlayersMax == 32766; }, "G30 0"},
      {4, "C:\\BULL\\TOP.ASC   ", [](auto& o) { return o.topPlayersAscPath == "C:\\BULL\\TOP.ASC"; }, "G4 trimmed"},
      {5, "NoNe  ", [](auto& o) { return !o.topPlayersAnsPath; }, "G5 NONE in any case"},
      {6, "bull/hof.asc  ", [](auto& o) { return o.hofAscCopyPath == "bull/hof.asc"; }, "G6 trimmed"},
      {7, "none", [](auto& o) { return !o.hofAnsCopyPath; }, "G7 none"},
      {7, "", [](auto& o) { return !o.hofAnsCopyPath; }, "G7 empty"},
      {23, " 1300/1400", [](auto& o) { return o.blackoutPeriods[0].period.end == 1400; }, "G23 a period"},
      {27, "13-14", [](auto& o) { return o.blackoutPeriods[4].kind == BlackoutSlotKind::kMalformed; }, "G27 malformed"},
      {28, "1", [](auto& o) { return o.interBbsEnabled; }, "G28 1"},
      {28, "0", [](auto& o) { return !o.interBbsEnabled; }, "G28 0"},
  };
  for (const Case& c : cases) {
    // Resets lines and caller so that only this case's one line differs from the defaults.
    SetUp();
    Set(c.g, c.value);
    EXPECT_TRUE(c.holds(Check())) << c.what;
  }
}

// G12 N overrides G3: with no monthly reset the carry-over days are 0 even though G3 asks for 5.
TEST_F(GameConfigTest, MonthlyResetOffClearsTheCarryOver) {
  Set(3, "5");
  Set(12, "N");
  EXPECT_EQ(Check().carryOverDays, 0);
}

// At security level 0, G10 is not consulted and the run gets all 45 minutes left.
TEST_F(GameConfigTest, RunMinutesWithSecurityLevelZeroIgnoreTheConfiguration) {
  session.run.info.securityLevel = 0;
  Set(10, "30");
  EXPECT_EQ(Check().runMinutes, 45);
}

// With G11 Y and a sysop caller the limits lift: 99 games (as number and text), the full 45
// minutes instead of G10's 20, and no carry-over days.
TEST_F(GameConfigTest, SysopUnlimitedLiftsTheLimits) {
  Set(2, "3");
  Set(3, "5");
  Set(10, "20");
  Set(11, "y");
  session.run.info.isSysop = true;
  const GameOptions options = Check();
  EXPECT_EQ(options.maxGamesPerDay, 99);
  EXPECT_EQ(options.maxGamesText, "99");
  EXPECT_EQ(options.runMinutes, 45);
  EXPECT_EQ(options.carryOverDays, 0);
  session.run.info.isSysop = false;
  // A non-zero record number keeps Check from making the caller sysop (record 0 does, see
  // CallerRules), so G2's limit of 3 applies.
  session.run.info.userRecordNumber = 5;
  EXPECT_EQ(Check().maxGamesPerDay, 3);
}

// The caller's flags.
TEST_F(GameConfigTest, CallerRules) {
  // Record 0 makes Check turn ANSI on and mark the caller as sysop, writing both into the caller
  // info.
  session.run.info.ansiOn = false;
  session.run.info.userRecordNumber = 0;
  Check();
  EXPECT_TRUE(session.run.info.ansiOn);
  EXPECT_TRUE(session.run.info.isSysop);

  // With a TriBBS drop file, Check turns colour on.
  session.run.info.dropFileKind = DropFileKind::kTriBbs;
  session.run.info.colourOn = false;
  Check();
  EXPECT_TRUE(session.run.info.colourOn);
}

// The player name: 30 characters, upper case, the alias when asked for.
TEST_F(GameConfigTest, PlayerName) {
  struct Case {
    std::string useAlias, alias;
    DropFileKind kind;
    std::string userName, expected;
  };
  // G32 Y takes the alias only when it is longer than 2 characters and came from DOOR.SYS or
  // DOOR32.SYS; either name is upper-cased and cut to 30.
  const Case cases[] = {
      {"N", "Zed", DropFileKind::kDoorSys, "Ada Lovelace", "ADA LOVELACE"},
      {"Y", "Zed", DropFileKind::kDoorSys, "Ada Lovelace", "ZED"},
      {"Y", "Zd", DropFileKind::kDoorSys, "Ada Lovelace", "ADA LOVELACE"},   // an alias must be longer than 2
      {"Y", "Zed", DropFileKind::kDoor32Sys, "Ada Lovelace", "ZED"},
      {"Y", "Zed", DropFileKind::kUsersSys, "Ada Lovelace", "ADA LOVELACE"},  // only DOOR.SYS and DOOR32.SYS aliases count
      {"N", "", DropFileKind::kDoorSys, std::string(35, 'q'), std::string(30, 'Q')},  // cut to 30
  };
  // No SetUp between cases: each case sets all four fields the name depends on.
  for (const Case& c : cases) {
    Set(32, c.useAlias);
    session.run.info.alias = c.alias;
    session.run.info.dropFileKind = c.kind;
    session.run.info.userName = c.userName;
    // playerName is always 30 characters wide, padded with blanks, so each expectation is padded
    // the same way.
    std::string expected = c.expected;
    expected.resize(30, ' ');
    EXPECT_EQ(Check().playerName, expected) << c.userName << " / " << c.alias;
  }
}

// Where the lines come from.
TEST(GameLinesTest, LocalRunReadsTheNamedConfigurationAfterItsFrameworkLines) {
  testing::TempWorkDir dir;
  testing::TestDoor t;
  // Only a local run reads the named file; the session's configuration file is handed over to each
  // call, which closes it.
  t.session().out.localArgument = true;
  std::vector<std::string> framework = {"/bbs/door.sys", "Local BBS", "Sam", "Sysop"};
  std::vector<std::string> game(35, "");
  game[34] = "R";
  std::vector<std::string> file = framework;
  file.insert(file.end(), game.begin(), game.end());
  dir.WriteLines("door.cfg", file);
  // door.cfg begins with four framework lines (a DOOR.SYS path first), so G35 is the file's 39th
  // line.
  EXPECT_EQ(ReadGameLines(std::move(t.session().configFile), t.session().out.localArgument, "door.cfg")[34], "R");

  // With GTUSER.BBS the framework has six lines.
  framework = {"/bbs/gtuser.bbs", "Local BBS", "Sam", "Sysop", "1", "2"};
  // A GTUSER.BBS path on the first line means six framework lines, so the same game lines start
  // two lines later.
  file = framework;
  file.insert(file.end(), game.begin(), game.end());
  dir.WriteLines("gt.cfg", file);
  EXPECT_EQ(ReadGameLines(std::move(t.session().configFile), t.session().out.localArgument, "gt.cfg")[34], "R");

  // An empty path in a local run gives the built-in defaults.
  EXPECT_EQ(ReadGameLines(std::move(t.session().configFile), t.session().out.localArgument, ""), DefaultGameLines());
}

TEST(GameLinesTest, MissingOrShortConfigurationIsAFault) {
  testing::TempWorkDir dir;
  testing::TestDoor t;
  t.session().out.localArgument = true;
  // A named file that cannot be opened is fault 53.
  try {
    ReadGameLines(std::move(t.session().configFile), t.session().out.localArgument, "missing.cfg");
    FAIL();
  } catch (const platform::Fault& fault) {
    EXPECT_EQ(fault.Number(), 53);
  }
  // Four framework lines and only two game lines, far fewer than 35, so fault 62.
  dir.WriteLines("short.cfg", {"/bbs/door.sys", "BBS", "Sam", "Sysop", "", "3"});
  try {
    ReadGameLines(std::move(t.session().configFile), t.session().out.localArgument, "short.cfg");
    FAIL();
  } catch (const platform::Fault& fault) {
    EXPECT_EQ(fault.Number(), 62);
  }
}

}  // namespace

namespace {

TEST(LeagueNameCheckTest, AnEmptyBbsNameTurnsTheLeagueOffForTheRun) {
  struct Case {
    const char* bbsName;
    bool interBbs;
    bool leagueAfter;
  };
  // Three blanks count as an empty name; with InterBbsEnabled already off, nothing changes and
  // nothing is logged.
  for (const Case& c : {Case{"", true, false}, Case{"   ", true, false}, Case{"The Dugout", true, true},
                        Case{"", false, false}}) {
    // A fresh directory per case, so a log written by an earlier case cannot satisfy this one.
    const testing::TempWorkDir dir;  // the working directory, where TOVRAK.LOG goes
    testing::TestDoor t;
    t.session().run.info.bbsName = c.bbsName;
    GameOptions options;
    options.interBbsEnabled = c.interBbs;
    CheckLeagueBbsName(t.session().run, options);
    EXPECT_EQ(options.interBbsEnabled, c.leagueAfter) << "\"" << c.bbsName << "\"";
    // The sysop is told only when the league was on and has just been turned off.
    const bool told = dir.Read("TOVRAK.LOG").find("configuration line 2") != std::string::npos;
    EXPECT_EQ(told, c.interBbs && !c.leagueAfter) << "\"" << c.bbsName << "\"";
  }
}

}  // namespace

}  // namespace tovrak
