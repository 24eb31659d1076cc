/*
 * Tests the DOOR.SYS reader and its write-back against fixture files, in a temporary directory
 * that is also the working directory. DoorSysTest reads a 52-line fixture, whole or with one line
 * replaced, and files that are short, empty, garbage, very long or absent, then checks CallerInfo
 * field by field. DoorSysWriterTest reads a file into an empty record, may change some fields,
 * calls WriteDoorSys, and splits the written bytes on CR LF to compare lines. Loops reset the
 * record before each read, so no case's fields leak into the next.
 */
#include "dropfiles/door_sys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/fault.h"
#include "testing/drop_file_test.h"
#include "testing/fixtures.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

namespace fs = std::filesystem;
using testing::CrLfLines;
using testing::DoorSysFixture;
using testing::DoorSysFixtureLines;
using testing::FileBytes;
using testing::GarbageDropFile;

// A door whose DOOR.SYS lies in a directory of its own, which is also the
// working directory (the sysop's log goes there).
class DoorSysTest : public ::testing::Test {
 protected:
  // Every test starts with the configured path set to DOOR.SYS in its own directory; tests that
  // use another name set it again.
  void SetUp() override { info().dropFilePath = dir_.PathTo("DOOR.SYS"); }

  CallerInfo& info() { return session_.session().run.info; }
  // Writes the named fixture as DOOR.SYS and reads it into the session's record with the test
  // clock.
  void ReadFixture(const std::string& name) {
    dir_.Write("DOOR.SYS", DoorSysFixture(name));
    ReadDoorSys(session_.session().run.info, session_.clock());
  }

  testing::TempWorkDir dir_;
  testing::TestDoor session_;
};

TEST_F(DoorSysTest, FullFileFillsTheCallerRecord) {
  ReadFixture("lines52.SYS");
  const CallerInfo& in = info();
  EXPECT_EQ(in.dropFileKind, DropFileKind::kDoorSys);
  // carriedLineCount is the number of lines the file really had: 52 here, 31 for the short fixture
  // and 0 for the empty file.
  EXPECT_EQ(in.carriedLineCount, 52);
  // Connection:
  EXPECT_EQ(in.portText, "COM2:");
  // comPort comes from the port text COM2:. The single-line cases show COM15: giving 15 and COM16:
  // giving 0.
  EXPECT_EQ(in.comPort, 2);
  EXPECT_FALSE(in.localMode);
  EXPECT_EQ(in.connectText, "38400");
  EXPECT_EQ(in.nodeNumber, 3);
  EXPECT_EQ(in.portRateText, "115200");
  EXPECT_TRUE(in.errorCorrected);
  // Switches:
  EXPECT_TRUE(in.localScreenOn);
  EXPECT_FALSE(in.printerOn);
  EXPECT_TRUE(in.pageBellOn);
  EXPECT_TRUE(in.callerAlarmOn);
  EXPECT_EQ(in.graphicsModeText, "GR");
  EXPECT_TRUE(in.colourOn);
  EXPECT_FALSE(in.recordLockingOn);
  // Caller, blanks removed at both ends:
  EXPECT_EQ(in.userName, "JOHN DOE");
  EXPECT_EQ(in.city, "Springfield, IL");
  EXPECT_EQ(in.homePhone, "555-123-4567");
  EXPECT_EQ(in.dataPhone, "555-765-4321");
  EXPECT_EQ(in.password, "SECRET");
  EXPECT_EQ(in.alias, "Johnny");
  EXPECT_EQ(in.securityLevel, 110);
  EXPECT_EQ(in.timesOn, 42);
  EXPECT_EQ(in.lastCallDate, "01-15-26");
  EXPECT_EQ(in.userRecordNumber, 57);
  EXPECT_FALSE(in.isSysop);
  EXPECT_EQ(in.uploads, 12);
  EXPECT_EQ(in.downloads, 34);
  // Times:
  EXPECT_EQ(in.minutesGranted, 45);
  EXPECT_EQ(in.callTimeText, "14:35");
  EXPECT_EQ(in.callTimeMinute, 14 * 60 + 35);
  // Carried, as text or as numbers by the numeric-value rule:
  EXPECT_EQ(in.carriedText.at(2), "38400");
  EXPECT_EQ(in.carriedText.at(24), "5");
  EXPECT_EQ(in.carriedText.at(50), "Likes baseball");
  EXPECT_EQ(in.carriedNumber.at(3), 8);
  EXPECT_EQ(in.carriedNumber.at(30), 7);
  // Both 1.5 and 2.5 become 2, so the numeric-value rule rounds halves to the even neighbour.
  EXPECT_EQ(in.carriedNumber.at(46), 2);  // 1.5
  EXPECT_EQ(in.carriedNumber.at(47), 2);  // 2.5
  EXPECT_EQ(in.carriedNumber.at(52), 100000);
}

TEST_F(DoorSysTest, TelnetHostFileInMixedCaseNodeDirectory) {
  dir_.Write("Node1/door.sys", DoorSysFixture("telnet_host.SYS"));
  // The configured path spells DOOR.SYS in upper case while the file on disk is door.sys; the
  // reader still finds it.
  info().dropFilePath = dir_.PathTo("Node1/DOOR.SYS");
  ReadDoorSys(session_.session().run.info, session_.clock());
  // COM1: for a telnet caller is still port 1; the door never opens it itself.
  EXPECT_EQ(info().comPort, 1);
  EXPECT_FALSE(info().localMode);
  EXPECT_EQ(info().connectText, "115200");
  EXPECT_EQ(info().userName, "Alice Smith");
  EXPECT_TRUE(info().recordLockingOn);
  EXPECT_EQ(info().minutesGranted, 90);
  EXPECT_EQ(info().callTimeMinute, 9 * 60 + 41);
  EXPECT_EQ(info().dropFilePath, dir_.PathTo("Node1/DOOR.SYS"));  // kept as configured
}

TEST_F(DoorSysTest, SingleLinesOfTheFullFile) {
  const testing::LineCase cases[] = {
      // Port:
      {"LOCAL", 1, "LOCAL",
       [](const CallerInfo& in) {
         EXPECT_EQ(in.portText, "COM0:");
         EXPECT_EQ(in.comPort, 0);
         EXPECT_TRUE(in.localMode);
         EXPECT_EQ(in.connectText, "LOCAL");
       }},
      {"local in lower case", 1, "local", [](const CallerInfo& in) { EXPECT_EQ(in.portText, "COM0:"); }},
      {"COM0", 1, "COM0:",
       [](const CallerInfo& in) {
         EXPECT_TRUE(in.localMode);
         EXPECT_EQ(in.connectText, "LOCAL");
       }},
      {"port 15", 1, "COM15:",
       [](const CallerInfo& in) {
         // COM15: is still read as port 15, while COM16: reads as 0.
         EXPECT_EQ(in.comPort, 15);
         EXPECT_EQ(in.connectText, "38400");
       }},
      {"port 16", 1, "COM16:", [](const CallerInfo& in) { EXPECT_EQ(in.comPort, 0); }},
      // Graphics:
      {"ng", 20, "ng",
       [](const CallerInfo& in) {
         EXPECT_EQ(in.graphicsModeText, "NG");
         // Upper-cased NG is neither GR nor RIP, so colour stays off.
         EXPECT_FALSE(in.colourOn);
       }},
      {"rip", 20, "rip", [](const CallerInfo& in) { EXPECT_TRUE(in.colourOn); }},
      // Switches take only an upper-case Y:
      {"printer y", 7, "y", [](const CallerInfo& in) { EXPECT_FALSE(in.printerOn); }},
      {"printer Y", 7, " Y ", [](const CallerInfo& in) { EXPECT_TRUE(in.printerOn); }},
      {"no error correction", 38, "N", [](const CallerInfo& in) { EXPECT_FALSE(in.errorCorrected); }},
      {"record locking", 40, "Y", [](const CallerInfo& in) { EXPECT_TRUE(in.recordLockingOn); }},
      // Sysop:
      {"record 1", 26, "1", [](const CallerInfo& in) { EXPECT_TRUE(in.isSysop); }},
      {"record 40000", 26, "40000",
       [](const CallerInfo& in) {
         // 40000 does not fit 16 bits, yet the record number stays whole; it is not 1, so this
         // caller is not the sysop.
         EXPECT_EQ(in.userRecordNumber, 40000);
         EXPECT_FALSE(in.isSysop);
       }},
      // Number widths:
      {"32-bit security", 15, "99999", [](const CallerInfo& in) { EXPECT_EQ(in.securityLevel, 99999); }},
      {"16-bit times on", 16, "99999", [](const CallerInfo& in) { EXPECT_EQ(in.timesOn, 32767); }},
      {"16-bit minutes", 19, "-40000", [](const CallerInfo& in) { EXPECT_EQ(in.minutesGranted, -32768); }},
      {"16-bit carried", 3, "70000", [](const CallerInfo& in) { EXPECT_EQ(in.carriedNumber.at(3), 32767); }},
      {"32-bit carried", 49, "3000000000",
       [](const CallerInfo& in) { EXPECT_EQ(in.carriedNumber.at(49), 2147483647); }},
      {"no number", 4, "node", [](const CallerInfo& in) { EXPECT_EQ(in.nodeNumber, 0); }},
      // Dates and times:
      {"date with dashes", 17, "12-31-99", [](const CallerInfo& in) { EXPECT_EQ(in.lastCallDate, "12-31-99"); }},
      {"one-digit hour", 44, "9:05", [](const CallerInfo& in) { EXPECT_EQ(in.callTimeMinute, 9 * 60 + 5); }},
      {"no call time", 44, "",
       [](const CallerInfo& in) {  // the test clock stands at 13:05:09
         // The clock gives 13 * 60 + 5 = 785; the seconds are dropped.
         EXPECT_EQ(in.callTimeText, "13:05");
         EXPECT_EQ(in.callTimeMinute, 13 * 60 + 5);
       }},
      // Control characters in shown fields become blanks; the password stays as read:
      {"name", 10, "JO\tHN\x01\x7f",
       [](const CallerInfo& in) { EXPECT_EQ(in.userName, "JO HN"); }},
      {"alias", 36, "X\x1b[2J", [](const CallerInfo& in) { EXPECT_EQ(in.alias, "X [2J"); }},
      {"password", 14, "pa\tss", [](const CallerInfo& in) { EXPECT_EQ(in.password, "pa\tss"); }},
      {"carried text", 50, "a\tb", [](const CallerInfo& in) { EXPECT_EQ(in.carriedText.at(50), "a\tb"); }},
  };
  // Every case starts from the same 52 lines and replaces just one of them.
  const std::vector<std::string> full = DoorSysFixtureLines("lines52.SYS");
  ASSERT_EQ(full.size(), 52u);
  for (const testing::LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = full;
    // c.line is 1-based, as in the file, while the vector is 0-based.
    lines[static_cast<size_t>(c.line - 1)] = c.text;
    dir_.WriteLines("DOOR.SYS", lines);
    // A fresh record keeps fields from the previous case from showing through when the new read
    // leaves them untouched.
    info() = CallerInfo{};
    info().dropFilePath = dir_.PathTo("DOOR.SYS");
    ReadDoorSys(session_.session().run.info, session_.clock());
    c.check(info());
  }
}

TEST_F(DoorSysTest, ShortFileReadsMissingLinesEmpty) {
  ReadFixture("lines31.SYS");
  EXPECT_EQ(info().carriedLineCount, 31);
  EXPECT_EQ(info().userName, "BOB");
  EXPECT_EQ(info().carriedNumber.at(31), 4);
  // Lines 32 to 52 are not there:
  EXPECT_EQ(info().carriedText.at(32), "");
  EXPECT_EQ(info().carriedText.at(33), "");
  EXPECT_EQ(info().alias, "");
  EXPECT_FALSE(info().errorCorrected);
  EXPECT_EQ(info().carriedNumber.at(52), 0);
  EXPECT_EQ(info().callTimeText, "13:05");
}

TEST_F(DoorSysTest, EmptyFileLeavesFieldsEmptyAndTheCallerLocal) {
  dir_.Write("DOOR.SYS", "");
  ReadDoorSys(session_.session().run.info, session_.clock());
  // With no lines at all, every field is empty or 0, and with no port line the caller is taken as
  // local with connection text LOCAL.
  EXPECT_EQ(info().carriedLineCount, 0);
  EXPECT_EQ(info().userName, "");
  EXPECT_EQ(info().securityLevel, 0);
  EXPECT_EQ(info().lastCallDate, "");
  EXPECT_EQ(info().comPort, 0);
  EXPECT_TRUE(info().localMode);
  EXPECT_EQ(info().connectText, "LOCAL");
}

TEST_F(DoorSysTest, GarbageFileGivesNoControlCharactersInFields) {
  dir_.Write("DOOR.SYS", GarbageDropFile());
  ReadDoorSys(session_.session().run.info, session_.clock());
  // The garbage fixture still splits into 52 lines.
  EXPECT_EQ(info().carriedLineCount, 52);
  for (const std::string& field : {info().userName, info().city, info().homePhone, info().dataPhone, info().alias,
                                   info().connectText, info().graphicsModeText, info().callTimeText}) {
    // Every byte below 32, and 127, counts as a control character here.
    for (char ch : field) EXPECT_FALSE(static_cast<unsigned char>(ch) < 32 || ch == 127) << int(ch);
  }
}

TEST_F(DoorSysTest, VeryLongLinesKeepTheLinesAfterThemInPlace) {
  std::vector<std::string> lines = DoorSysFixtureLines("lines52.SYS");
  ASSERT_EQ(lines.size(), 52u);
  lines[9] = std::string(100000, 'A');
  lines[13] = std::string(50000, 'p');
  dir_.WriteLines("DOOR.SYS", lines);
  ReadDoorSys(session_.session().run.info, session_.clock());
  EXPECT_EQ(info().userName.substr(0, 10), "AAAAAAAAAA");
  EXPECT_EQ(info().city, "Springfield, IL");
  EXPECT_EQ(info().securityLevel, 110);
  EXPECT_EQ(info().carriedNumber.at(52), 100000);
}

TEST_F(DoorSysTest, MissingFileEndsTheRunWithFault53AtLine30) {
  try {
    // Nothing was written to the directory, so the existence check finds no DOOR.SYS.
    ReadDoorSys(session_.session().run.info, session_.clock());
    FAIL() << "no fault";
  } catch (const platform::Fault& fault) {
    EXPECT_EQ(fault.Number(), 53);
    EXPECT_EQ(fault.Place(), 30);
  }
  // The record names the format even though the read ended in the fault.
  EXPECT_EQ(info().dropFileKind, DropFileKind::kDoorSys);
}

// The write-back:

// A door whose drop file lies in a directory of its own, which is also the
// working directory.
class DoorSysWriterTest : public ::testing::Test {
 protected:
  CallerInfo& info() { return session_.session().run.info; }
  // Reads, into an empty record, the drop file the configuration names `configured`.
  void ReadConfigured(const std::string& configured) {
    // Starts each read from an empty record, so nothing from an earlier read in the same test
    // remains.
    info() = CallerInfo{};
    info().dropFilePath = dir_.PathTo(configured);
    ReadDoorSys(session_.session().run.info, session_.clock());
  }
  // Puts `bytes` at `file` below the directory and reads it as `configured`.
  void ReadAs(const std::string& bytes, const std::string& file, const std::string& configured) {
    dir_.Write(file, bytes);
    ReadConfigured(configured);
  }
  void ReadLines(const std::vector<std::string>& lines) {
    dir_.WriteLines("DOOR.SYS", lines);
    ReadConfigured("DOOR.SYS");
  }
  std::vector<std::string> WrittenLines(const std::string& file = "DOOR.SYS") {
    // The write-back ends each line with CR LF, and CrLfLines splits on that.
    return CrLfLines(FileBytes(dir_.PathTo(file)));
  }

  testing::TempWorkDir dir_;
  testing::TestDoor session_;
};

TEST_F(DoorSysWriterTest, MixedCaseFileIsReplacedNotJoinedByASecond) {
  ReadAs(DoorSysFixture("telnet_host.SYS"), "Node1/door.sys", "Node1/DOOR.SYS");
  WriteDoorSys(session_.session().run.info, session_.clock());
  std::vector<std::string> names;
  // Lists the node directory after the write to see which files it holds.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_.PathTo("Node1"))) {
    names.push_back(entry.path().filename().string());
  }
  // Only the lower-case file the BBS wrote remains; no upper-case DOOR.SYS was added beside it.
  EXPECT_EQ(names, std::vector<std::string>{"door.sys"});
}

// Line 18 holds the seconds left: where the BBS wrote a number there, it goes
// back as the minutes left times 60; any other text goes back as read.
TEST_F(DoorSysWriterTest, SecondsLeftAgreeWithTheMinutesLeft) {
  const struct {
    std::string read;
    int16_t minutesLeft;
    std::string written;
  } cases[] = {
      // Numbers:
      {"2700", 35, "2100"},
      {"  2700 ", 35, "2100"},
      {"0", 251, "15060"},
      {"-60", 0, "0"},
      {"+900", 2, "120"},
      {"15360", -3, "-180"},
      // Anything else:
      {"", 35, ""},
      {"2700 secs", 35, "2700 secs"},
      {"27.5", 35, "27.5"},
      {"-", 35, "-"},
      {"none", 35, "none"},
  };
  std::vector<std::string> lines = DoorSysFixtureLines("lines52.SYS");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    lines[17] = c.read;
    ReadLines(lines);
    // This is set after the read, because the write takes the minutes left from the record, not
    // from the file.
    info().minutesRemaining = c.minutesLeft;
    WriteDoorSys(session_.session().run.info, session_.clock());
    const std::vector<std::string> written = WrittenLines();
    // A number read here goes back as minutes times 60, whatever it was: 35 gives 2100, 251 gives
    // 15060 and -3 gives -180.
    EXPECT_EQ(written.at(17), c.written);
    EXPECT_EQ(written.at(18), std::to_string(c.minutesLeft));
  }
}

struct CountCase {
  const char* name;
  std::string line33;
  std::string line34;
  size_t written;
};

TEST_F(DoorSysWriterTest, LinesWrittenFollowLines33And34) {
  const CountCase cases[] = {
      {"both", "C:\\BBS\\MAIN", "C:\\BBS\\GEN", 52},
      {"33 only", "C:\\BBS\\MAIN", "", 33},
      {"neither", "", "", 32},
      // Line 33 empty but 34 not: 33 stays in place, empty, so 34 never moves up.
      {"34 only", "", "C:\\BBS\\GEN", 52},
  };
  const std::vector<std::string> full = DoorSysFixtureLines("lines52.SYS");
  ASSERT_EQ(full.size(), 52u);
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = full;
    lines[32] = c.line33;
    lines[33] = c.line34;
    ReadLines(lines);
    WriteDoorSys(session_.session().run.info, session_.clock());
    const std::vector<std::string> written = WrittenLines();
    ASSERT_EQ(written.size(), c.written);
    EXPECT_EQ(written[31], "04/01/70");
    if (c.written > 32) {
      EXPECT_EQ(written[32], c.line33);
    }
    if (c.written > 33) {
      EXPECT_EQ(written[33], c.line34);
      // When all 52 lines are written, the last still carries the fixture's 100000.
      EXPECT_EQ(written[51], "100000");
    }
  }
}

TEST_F(DoorSysWriterTest, SysopChangesReachTheirLines) {
  ReadAs(DoorSysFixture("lines52.SYS"), "DOOR.SYS", "DOOR.SYS");
  // These are changes made during the run, after the read and before the write.
  info().securityLevel = 255;
  info().localScreenOn = false;
  info().errorCorrected = false;
  WriteDoorSys(session_.session().run.info, session_.clock());
  const std::vector<std::string> written = WrittenLines();
  ASSERT_EQ(written.size(), 52u);
  EXPECT_EQ(written[14], "255");
  EXPECT_EQ(written[5], "N");
  EXPECT_EQ(written[37], "N");
}

TEST_F(DoorSysWriterTest, GarbageReadsBackTheSameAfterWriting) {
  ReadAs(GarbageDropFile(), "DOOR.SYS", "DOOR.SYS");
  // Copies the record from the first read, to compare with the reread.
  const CallerInfo first = info();
  WriteDoorSys(session_.session().run.info, session_.clock());
  // Reads back the bytes the write produced as a new DOOR.SYS.
  ReadAs(FileBytes(dir_.PathTo("DOOR.SYS")), "DOOR.SYS", "DOOR.SYS");
  EXPECT_EQ(info().userName, first.userName);
  EXPECT_EQ(info().alias, first.alias);
  EXPECT_EQ(info().password, first.password);
  EXPECT_EQ(info().securityLevel, first.securityLevel);
  // Carried text and numbers must come through the round trip unchanged, as must the shown fields
  // and the password above.
  EXPECT_EQ(info().carriedText, first.carriedText);
  EXPECT_EQ(info().carriedNumber, first.carriedNumber);
}

}  // namespace
}  // namespace tovrak
