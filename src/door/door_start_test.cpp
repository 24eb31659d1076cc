/*
 * Tests for DoorStart and SubstitutePlaceholders. Each test writes a configuration and a drop file
 * into a temporary working directory, runs DoorStart on a TestDoor's session, and then checks the
 * caller record, the caller's line and the configuration file left open at its game lines.
 * DoorStart ends a failed start by throwing, so the fixture's helpers catch RunEnded for an exit
 * code or platform::Fault for a fault number.
 */
#include "door/door_start.h"

#include <utility>
#include <gtest/gtest.h>

#include "screen/display_text.h"
#include "platform/fault.h"
#include "door/run_end.h"
#include "testing/fixtures.h"
#include "testing/pty_door.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"
#include "door/game_config.h"

namespace tovrak {
namespace {

// A DOOR.SYS as a BBS host writes it for a telnet caller.
std::vector<std::string> DoorSysLines(const std::string& port = "COM1:") {
  // Index 5 is the screen display switch and index 9 the caller's name. Index 18 holds the minutes
  // left, which the test below expects as 90.
  std::vector<std::string> lines = {port, "115200", "8", "1", "115200", "Y", "N", "N", "N", "Alice Smith", "Portland",
                                    "555-1234", "555-5678", "secret", "50", "12", "03/09/26", "5400", "90", "GR",
                                    "23", "Y", "", "", "", "7"};
  // The record is padded with blank lines to 44, so that index 43, the last one, can be set.
  lines.resize(44, "");
  lines[43] = "14:05";
  return lines;
}

std::vector<std::string> Config(const std::string& dropFile) {
  std::vector<std::string> lines = {dropFile, "  The Dugout  ", " Sam ", " Sysop "};
  lines.resize(4 + 35, "");
  return lines;
}

class DoorStartTest : public ::testing::Test {
 protected:
  // Returns 0 and fails the test if DoorStart returns normally, so a check for a nonzero code
  // fails as well.
  int RunExpectingExit(const CommandLine& line) {
    try {
      DoorStart(session, line);
    } catch (const RunEnded& exit) {
      return exit.exitCode;
    }
    ADD_FAILURE() << "DoorStart returned";
    return 0;
  }
  // Returns the thrown fault's number, or 0 when DoorStart returns normally. Any other exception,
  // RunEnded included, passes through.
  int FaultOf(const CommandLine& line) {
    try {
      DoorStart(session, line);
    } catch (const platform::Fault& fault) {
      return fault.Number();
    }
    return 0;
  }

  // Files written here by a relative name are the ones DoorStart opens by that name, for example
  // "door.cfg" and "DOOR.SYS".
  testing::TempWorkDir dir;
  testing::TestDoor t;
  Session& session = t.session();
};

TEST_F(DoorStartTest, PlaceholdersComeFromTheEnvironment) {
  const testing::ScopedEnv drive("PCBDRIVE", "C:");
  const testing::ScopedEnv pcbDir("PCBDIR", nullptr);
  const testing::ScopedEnv node("PCBNODE", "7");
  // PCBDIR is unset, so its placeholder becomes empty in the second check.
  EXPECT_EQ(SubstitutePlaceholders("%PCBDRIVE%\\PCB\\PCBOARD.SYS"), "C:\\PCB\\PCBOARD.SYS");
  EXPECT_EQ(SubstitutePlaceholders("%PCBDIR%DOOR.SYS"), "DOOR.SYS");
  // Placeholders match in any case, but only the first occurrence is replaced: the trailing
  // %PCBNODE% stays as written.
  EXPECT_EQ(SubstitutePlaceholders("/bbs/node%pcbnode%/Door.sys%PCBNODE%"), "/bbs/node7/Door.sys%PCBNODE%");
  // A node named on the command line fills both node placeholders instead:
  EXPECT_EQ(SubstitutePlaceholders("%PCBDRIVE%/n%PCBNODE%/%wcnodeid%.sys", 12), "C:/n12/12.sys");
}

// A host that names the drop file and the node on the command line: line 1
// is read but not used, and the node is the host's, not the file's.
TEST_F(DoorStartTest, DropFileAndNodeFromTheCommandLine) {
  const testing::ScopedEnv node("PCBNODE", "1");
  dir.WriteLines("Node1/door.sys", DoorSysLines());
  dir.WriteLines("door.cfg", Config(dir.Path() + "/Node%PCBNODE%/DOOR.SYS"));
  dir.Write("Node4/door32.sys", testing::DropFileFixture("door32", "local.sys"));
  // The file on disk is door32.sys, so the name given on the command line is matched regardless of
  // case.
  const std::string named = dir.Path() + "/Node4/DOOR32.SYS";
  DoorStart(session, ParseCommandLine({"door.cfg", "--dropfile=" + named, "--node=4"}));

  const CallerInfo& info = session.run.info;
  EXPECT_EQ(info.dropFilePath, named);
  EXPECT_EQ(info.dropFileKind, DropFileKind::kDoor32Sys);
  EXPECT_EQ(info.userName, "Local   User");
  EXPECT_EQ(info.nodeNumber, 4);  // the file says 2
  EXPECT_EQ(info.bbsName, "The Dugout");
  EXPECT_TRUE(info.localMode);
  EXPECT_TRUE(session.out.line.IsOpen());
  ASSERT_TRUE(session.configFile);
  // The configuration file is positioned after the framework lines, so exactly the 35 game lines
  // remain.
  EXPECT_EQ(ReadGameLines(std::move(session.configFile), session.out.localArgument, "").size(), 35u);
}

// A BBS start: the configuration's framework lines, the drop file, the line.
TEST_F(DoorStartTest, ReadsConfigurationAndDropFile) {
  dir.WriteLines("Node1/door.sys", DoorSysLines());
  {
    const testing::ScopedEnv node("PCBNODE", "1");
    dir.WriteLines("door.cfg", Config(dir.Path() + "/Node%PCBNODE%/DOOR.SYS"));
    // PCBNODE is set only for this scope, so the placeholder must be substituted during DoorStart
    // itself.
    DoorStart(session, ParseCommandLine({"door.cfg", "/FD"}));
  }

  const CallerInfo& info = session.run.info;
  // The recorded path keeps the configuration's spelling, DOOR.SYS, while the file on disk is
  // door.sys.
  EXPECT_EQ(info.dropFilePath, dir.Path() + "/Node1/DOOR.SYS");
  EXPECT_EQ(info.dropFileKind, DropFileKind::kDoorSys);
  EXPECT_EQ(info.bbsName, "The Dugout");
  EXPECT_EQ(info.sysopName, "Sam Sysop");
  EXPECT_EQ(info.userName, "Alice Smith");
  EXPECT_EQ(info.firstName, "Alice");
  EXPECT_TRUE(info.useFossil);
  EXPECT_EQ(info.fossilStatus, 0x1954);
  EXPECT_FALSE(info.localMode);
  EXPECT_EQ(info.minutesRemaining, 90);
  EXPECT_TRUE(session.out.line.IsOpen());
  // The configuration stays open at G1.
  ASSERT_TRUE(session.configFile);
  EXPECT_EQ(ReadGameLines(std::move(session.configFile), session.out.localArgument, "").size(), 35u);
  // ReadGameLines takes ownership of the file, so the session no longer holds it.
  EXPECT_FALSE(session.configFile);
}

// A drop file that says the caller is local changes what is shown and written
// back, never whether the caller on the line gets the output.
TEST_F(DoorStartTest, DropFileSayingLocalKeepsTheCaller) {
  // The port field reads "LOCAL" instead of "COM1:".
  dir.WriteLines("DOOR.SYS", DoorSysLines("LOCAL"));
  dir.WriteLines("door.cfg", Config("DOOR.SYS"));
  DoorStart(session, ParseCommandLine({"door.cfg"}));
  EXPECT_TRUE(session.run.info.localMode);
  EXPECT_EQ(session.run.info.connectText, "LOCAL");
  EXPECT_TRUE(session.out.HasCaller());
  EXPECT_TRUE(session.out.line.IsOpen());
}

// The drop file's screen display switch (N) blanks the sysop's terminal.
TEST_F(DoorStartTest, DropFileWithTheDisplayOff) {
  std::vector<std::string> lines = DoorSysLines();
  // "N" in the display switch is the only change from the standard record.
  lines[5] = "N";
  dir.WriteLines("DOOR.SYS", lines);
  dir.WriteLines("door.cfg", Config("DOOR.SYS"));
  testing::PtyDoor sysop(t, testing::PtyDoor::Use::kSysopConsole);
  if (!sysop.Ready()) GTEST_SKIP() << "no pseudo-terminal for the sysop's console";
  DoorStart(sysop.session(), ParseCommandLine({"door.cfg"}));
  EXPECT_FALSE(sysop.session().run.info.localScreenOn);
  // After DoorStart, later output no longer reaches the sysop's pseudo-terminal.
  EXPECT_FALSE(sysop.Shows("unseen"));
}

TEST_F(DoorStartTest, LocalRunNeedsNoFiles) {
  // "LOCAL" on its own: no configuration file and no drop file exist in the directory.
  DoorStart(session, ParseCommandLine({"LOCAL"}));
  EXPECT_EQ(session.run.info.userName, "SysOp");
  EXPECT_EQ(session.run.info.minutesRemaining, 999);
  EXPECT_FALSE(session.out.HasCaller());
  DisplayText(session.out, "x", {});
  // With no caller on the line, displayed text sends nothing.
  EXPECT_EQ(t.TakeCallerBytes(), "");
}

// Failures.
TEST_F(DoorStartTest, NoConfigurationNamed) {
  // The command line names no configuration file, so the run ends with a nonzero code before any
  // byte reaches the caller.
  EXPECT_NE(RunExpectingExit(ParseCommandLine({"/FD"})), 0);
  EXPECT_EQ(t.ScreenText(20, 20, 60), "No Configuration file has been specified!");
  EXPECT_EQ(t.TakeCallerBytes(), "");
}

TEST_F(DoorStartTest, DropFileNameOfNoKnownFormat) {
  dir.WriteLines("door.cfg", Config("/bbs/CHAIN.TXT"));
  EXPECT_NE(RunExpectingExit(ParseCommandLine({"door.cfg"})), 0);
  EXPECT_EQ(t.ScreenText(2, 1, 20), "Configuration error!");
  const std::string log = dir.Read("TOVRAK.LOG");
  // The log must list the supported formats and the name that matched none of them.
  EXPECT_NE(log.find("DORINFOx.DEF, SFDOORS.DAT, GTUSER.BBS, or TRIBBS.SYS. (DOOR32.SYS is read too.)"), std::string::npos) << log;
  EXPECT_NE(log.find("/bbs/CHAIN.TXT"), std::string::npos) << log;
}

TEST_F(DoorStartTest, FaultsOfTheFiles) {
  // The first check needs no file at all in the directory.
  EXPECT_EQ(FaultOf(ParseCommandLine({"missing.cfg"})), 53);
  dir.WriteLines("short.cfg", {"DOOR.SYS", "BBS"});
  // A configuration with only two framework lines faults with a different number than a missing
  // file.
  EXPECT_EQ(FaultOf(ParseCommandLine({"short.cfg"})), 62);
  dir.WriteLines("door.cfg", Config("DOOR.SYS"));
  // This configuration is complete, so the fault comes from the drop file it names.
  EXPECT_EQ(FaultOf(ParseCommandLine({"door.cfg"})), 53);  // the drop file is missing
  dir.WriteLines("pcb.cfg", Config("/bbs/PCBOARD.SYS"));
  EXPECT_EQ(FaultOf(ParseCommandLine({"pcb.cfg"})), 53);
}

// Every line a control character: no format finds a caller's name in it.
TEST_F(DoorStartTest, DropFileNamingNoCallerIsADropFileFault) {
  for (const char* name : {"DOOR.SYS", "CALLINFO.BBS", "DORINFO1.DEF", "SFDOORS.DAT", "TRIBBS.SYS"}) {
    // Each iteration rewrites door.cfg to name the current file. Files left from earlier
    // iterations are never named again.
    dir.WriteLines(name, std::vector<std::string>(60, "\x01"));
    dir.WriteLines("door.cfg", Config(name));
    EXPECT_EQ(FaultOf(ParseCommandLine({"door.cfg"})), 75) << name;
    EXPECT_EQ(t.ScreenText(19, 20, 46), "Error reading System File!!") << name;
  }
}

}  // namespace
}  // namespace tovrak
