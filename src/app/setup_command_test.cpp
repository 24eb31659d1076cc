/*
 * Checks the door set-up end to end in a scratch working directory whose data/ folder holds the
 * shipped files. Each test builds a fresh SetupFixture and runs SetUpDoorDir on a door path given
 * relative to that directory. It then checks the made and kept lists, the bytes and modes written,
 * and the report from SetupReportText. The last test calls ConfigForDoorDir alone to pin down how
 * the drop-file line is rewritten.
 */
#include "app/setup_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "formats/config/game_option_table.h"
#include "testing/temp_dir.h"

namespace tovrak {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Its first line is the drop-file line that set-up replaces; the two lines after it must come
// through byte for byte, CRLF ends included.
constexpr const char* kSample = "/bbs/node%PCBNODE%/DOOR.SYS\r\nThe Dugout BBS\r\nSam\r\n";

// A scratch working directory holding shipped files in data/.
struct SetupFixture {
  testing::TempWorkDir work;
  SetupFixture() {
    // tovrak.cfg is the sample configuration's name, so ShippedFiles leaves it out and it reaches
    // the door directory only through ConfigForDoorDir.
    work.Write("data/tovrak.cfg", kSample);
    work.Write("data/TOVRAK.ROS", "ALPHA\r\nBRAVO\r\n");
    work.Write("data/TOVRAK.INS", "How to play\r\n");
  }
  fs::path Data() const { return work.PathTo("data"); }
};

TEST(DoorSetupTest, FillsANewDirectoryAndItsParents) {
  SetupFixture fixture;
  // A relative path resolves against the scratch working directory, and its space makes ShellWord
  // quote it in the report.
  const SetupResult result = SetUpDoorDir(fixture.Data(), "srv/door games/tovrak");
  const fs::path dir = fs::path(fixture.work.Path()) / "srv/door games/tovrak";

  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.dir, dir);
  EXPECT_TRUE(result.madeDir);
  // Shipped files come first in sorted order, then the configuration and its explanation; data/
  // has no league folder, so nothing follows them.
  EXPECT_EQ(result.made, (Names{"TOVRAK.INS", "TOVRAK.ROS", "tovrak.cfg", "tovrak.cfg.txt"}));
  EXPECT_EQ(result.kept, Names{});
  EXPECT_EQ(fixture.work.Read("srv/door games/tovrak/TOVRAK.ROS"), "ALPHA\r\nBRAVO\r\n");
  EXPECT_EQ(fixture.work.Read("srv/door games/tovrak/TOVRAK.INS"), "How to play\r\n");
  // The drop-file line names the new directory; the other lines are the sample's.
  EXPECT_EQ(fixture.work.Read("srv/door games/tovrak/tovrak.cfg"),
            (dir / "node%PCBNODE%/DOOR.SYS").string() + "\r\nThe Dugout BBS\r\nSam\r\n");
  const std::string report = SetupReportText(result, "/usr/bin/tovrak");
  EXPECT_NE(report.find("made  tovrak.cfg"), std::string::npos) << report;
  // Its commands can be pasted into a shell.
  const std::string cd = "cd '" + dir.string() + "' && ";
  const std::string session = "/usr/bin/tovrak '" + (dir / "tovrak.cfg").string() + "'";
  EXPECT_NE(report.find(cd + session + " LOCAL\n"), std::string::npos) << report;
  EXPECT_NE(report.find(cd + "exec " + session + "\n"), std::string::npos) << report;
  // And how to make the watch directory the door will trust.
  EXPECT_NE(report.find("\n       install -d -o USER -g GROUP -m 2750 /run/tovrak\n"), std::string::npos) << report;
  EXPECT_NE(report.find("echo 'd /run/tovrak 2750 USER GROUP -' > /etc/tmpfiles.d/tovrak.conf\n"), std::string::npos)
      << report;
}

TEST(DoorSetupTest, CopiesTheLeagueSamplesReadableByTheirOwnerAndSaysHowToTurnTheLeagueOn) {
  SetupFixture fixture;
  fixture.work.Write("data/league/tovrak-league.cfg", "BbsName The Dugout BBS\n");
  fixture.work.Write("data/league/tovrak-league-hub.cfg", "BbsName League Hub\n");
  const SetupResult result = SetUpDoorDir(fixture.Data(), "door");
  EXPECT_EQ(result.error, "");
  // League files come last and sorted: tovrak-league-hub.cfg comes before tovrak-league.cfg, since
  // '-' sorts below '.'.
  EXPECT_EQ(result.made, (Names{"TOVRAK.INS", "TOVRAK.ROS", "tovrak.cfg", "tovrak.cfg.txt",
                                "league/tovrak-league-hub.cfg", "league/tovrak-league.cfg"}));
  EXPECT_EQ(fixture.work.Read("door/league/tovrak-league.cfg"), "BbsName The Dugout BBS\n");
  // Masking with perms::all compares only the nine read, write and execute bits against the 0600
  // that set-up asks for.
  EXPECT_EQ(fs::status(fixture.work.PathTo("door/league/tovrak-league.cfg")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  const std::string report = SetupReportText(result, "tovrak");
  EXPECT_NE(report.find("set line 32 of " + fixture.work.PathTo("door/tovrak.cfg") + " (InterBbsEnabled) to 1"),
            std::string::npos) << report;
  EXPECT_NE(report.find("follow the league guide, league.md\n     beside the README"), std::string::npos) << report;
  // Run again: the sysop's league files stay as they are.
  fixture.work.Write("door/league/tovrak-league.cfg", "mine\n");
  // The league file is placed last, so a second run reports it as the final kept name.
  EXPECT_EQ(SetUpDoorDir(fixture.Data(), "door").kept.back(), "league/tovrak-league.cfg");
  EXPECT_EQ(fixture.work.Read("door/league/tovrak-league.cfg"), "mine\n");
}

// The configuration is read by position and holds no comments: the file
// beside it says what each line is, numbered as in the configuration written.
TEST(DoorSetupTest, ExplainsEachConfigurationLineBesideIt) {
  SetupFixture fixture;
  const SetupResult result = SetUpDoorDir(fixture.Data(), "door");
  EXPECT_EQ(result.error, "");
  std::istringstream text(fixture.work.Read("door/tovrak.cfg.txt"));
  std::vector<std::string> optionLines;
  for (std::string line; std::getline(text, line);) {
    if (line.starts_with("line ")) optionLines.push_back(line);
  }
  // Only the per-option lines start with "line ", one for each row of kGameOptions.
  ASSERT_EQ(optionLines.size(), kGameOptions.size());
  for (const GameOptionRow& row : kGameOptions) {
    const std::string start = "line " + std::to_string(row.line + 4) + ": " + std::string(row.name) + " \u2014 ";
    EXPECT_TRUE(optionLines[static_cast<size_t>(row.line - 1)].starts_with(start)) << start;
  }
  // Spot checks of whole lines, covering a few kinds of value.
  const char* expected[] = {
      "line 5: reserved \u2014 read and not used (any text)",
      "line 6: GamesPerDay \u2014 games a player may play a day (number, default 1, at least 1)",
      "line 7: CarryOverDays \u2014 days of unplayed games carried over (0: none) (number, default 0, 1 to 27)",
      "line 8: TopPlayersAscPath \u2014 the plain top-players bulletin (path or NONE, default NONE)",
      "line 13: InactivityMinutes \u2014 keyboard time-out at the game's prompts (minutes, default 299 seconds, 2 to 4)",
      "line 16: MonthlyReset \u2014 N switches off the monthly reset and the carry-over (Y or N, default Y)",
      "line 27: Blackout1 \u2014 a time of day the door is closed (hhmm/hhmm, default XXXX/YYYY)",
      "line 39: ContentRating \u2014 the rating shown on the title screen (text, default G, 1 to 5 characters)",
  };
  for (const char* line : expected) {
    EXPECT_NE(std::find(optionLines.begin(), optionLines.end(), line), optionLines.end()) << line;
  }
  const std::string report = SetupReportText(result, "tovrak");
  EXPECT_NE(report.find("made  tovrak.cfg.txt"), std::string::npos) << report;
  EXPECT_NE(report.find(fixture.work.PathTo("door/tovrak.cfg.txt") + " says what each line is."), std::string::npos)
      << report;
}

// A sysop who runs it again keeps their own files and gets the missing ones.
TEST(DoorSetupTest, NeverOverwritesAFileAlreadyThere) {
  SetupFixture fixture;
  fixture.work.Write("door/tovrak.cfg", "my own configuration\r\n");
  fixture.work.Write("door/TOVRAK.ROS", "MY TEAM\r\n");

  // The trailing slash leaves an empty filename, which set-up strips so result.dir is the plain
  // path; the directory already exists, so madeDir stays false.
  const SetupResult result = SetUpDoorDir(fixture.Data(), fixture.work.PathTo("door/"));

  EXPECT_EQ(result.error, "");
  EXPECT_FALSE(result.madeDir);
  EXPECT_EQ(result.made, (Names{"TOVRAK.INS", "tovrak.cfg.txt"}));
  // Both lists keep placing order: shipped files first, then the configuration.
  EXPECT_EQ(result.kept, (Names{"TOVRAK.ROS", "tovrak.cfg"}));
  EXPECT_EQ(fixture.work.Read("door/tovrak.cfg"), "my own configuration\r\n");
  EXPECT_EQ(fixture.work.Read("door/TOVRAK.ROS"), "MY TEAM\r\n");
  EXPECT_EQ(fixture.work.Read("door/TOVRAK.INS"), "How to play\r\n");
  const std::string report = SetupReportText(result, "tovrak");
  EXPECT_NE(report.find("kept  tovrak.cfg (already there, left as it was)"), std::string::npos) << report;
}

TEST(DoorSetupTest, StopsWithTheReasonAndTouchesNothingElse) {
  struct Case {
    const char* name;
    const char* dataDir;  // relative to the scratch directory
    const char* dir;
    const char* error;    // the start of the error
  };
  // In the first case plain is a file, so the door directory cannot be made below it; in the
  // second the data directory lacks the sample, so set-up stops before any directory is made.
  const Case cases[] = {
      {"a file in the way", "data", "plain/door", "cannot make the door directory "},
      {"no shipped files", "missing", "door", "no sample configuration "},
  };
  for (const Case& c : cases) {
    SetupFixture fixture;
    // Written in both cases so each case can check that it is left untouched.
    fixture.work.Write("plain", "not a directory");
    const SetupResult result = SetUpDoorDir(fixture.work.PathTo(c.dataDir), c.dir);
    EXPECT_TRUE(result.error.starts_with(c.error)) << c.name << ": " << result.error;
    EXPECT_EQ(result.made, Names{}) << c.name;
    EXPECT_FALSE(fixture.work.Exists("door")) << c.name;
    EXPECT_EQ(fixture.work.Read("plain"), "not a directory") << c.name;
    EXPECT_NE(SetupReportText(result, "tovrak").find("tovrak: " + result.error), std::string::npos) << c.name;
  }
}

// The written configuration keeps the sample's line ends.
TEST(DoorSetupTest, ConfigurationKeepsTheSamplesLineEnds) {
  struct Case {
    std::string sample, expected;
  };
  // Without any newline the whole sample counts as the drop-file line, so it is replaced and CRLF
  // is appended.
  const Case cases[] = {
      {"/bbs/DOOR.SYS\r\nBBS\r\n", "/d/node%PCBNODE%/DOOR.SYS\r\nBBS\r\n"},
      {"/bbs/DOOR.SYS\nBBS\n", "/d/node%PCBNODE%/DOOR.SYS\nBBS\n"},
      {"/bbs/DOOR.SYS", "/d/node%PCBNODE%/DOOR.SYS\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConfigForDoorDir(c.sample, "/d"), c.expected);
}

}  // namespace
}  // namespace tovrak
