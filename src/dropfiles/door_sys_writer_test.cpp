#include "dropfiles/door_sys_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dropfiles/door_sys.h"
#include "door/status_line.h"
#include "door/time_ops.h"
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

// A door whose drop file lies in a directory of its own, which is also the
// working directory.
class DoorSysWriterTest : public ::testing::Test {
 protected:
  CallerInfo& info() { return door_.door().run.info; }
  // Reads, into an empty record, the drop file the configuration names `configured`.
  void ReadConfigured(const std::string& configured) {
    info() = CallerInfo{};
    info().dropFilePath = dir_.PathTo(configured);
    ReadDoorSys(door_.door());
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
    return CrLfLines(FileBytes(dir_.PathTo(file)));
  }

  testing::TempWorkDir dir_;
  testing::TestDoor door_;
};

TEST_F(DoorSysWriterTest, MixedCaseFileIsReplacedNotJoinedByASecond) {
  ReadAs(DoorSysFixture("telnet_host.SYS"), "Node1/door.sys", "Node1/DOOR.SYS");
  WriteDoorSys(door_.door());
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_.PathTo("Node1"))) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"door.sys"});
}

TEST_F(DoorSysWriterTest, MinutesLeftAsTheLastStatusUpdateLeftThem) {
  ReadAs(DoorSysFixture("lines52.SYS"), "DOOR.SYS", "DOOR.SYS");
  ASSERT_EQ(info().minutesGranted, 45);
  MarkDoorStart(door_.door().run);
  door_.clock().Advance(10 * 60 * 1000);
  StatusLine(door_.door());
  door_.clock().Advance(5 * 60 * 1000);  // not looked at again: the write-back does not recompute
  WriteDoorSys(door_.door());
  EXPECT_EQ(WrittenLines().at(18), "35");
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
    info().minutesRemaining = c.minutesLeft;
    WriteDoorSys(door_.door());
    const std::vector<std::string> written = WrittenLines();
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
    WriteDoorSys(door_.door());
    const std::vector<std::string> written = WrittenLines();
    ASSERT_EQ(written.size(), c.written);
    EXPECT_EQ(written[31], "04/01/70");
    if (c.written > 32) {
      EXPECT_EQ(written[32], c.line33);
    }
    if (c.written > 33) {
      EXPECT_EQ(written[33], c.line34);
      EXPECT_EQ(written[51], "100000");
    }
  }
}

TEST_F(DoorSysWriterTest, SysopChangesReachTheirLines) {
  ReadAs(DoorSysFixture("lines52.SYS"), "DOOR.SYS", "DOOR.SYS");
  info().securityLevel = 255;
  info().localScreenOn = 0;
  info().errorCorrected = -1;  // only the reader's 1 means yes
  WriteDoorSys(door_.door());
  const std::vector<std::string> written = WrittenLines();
  ASSERT_EQ(written.size(), 52u);
  EXPECT_EQ(written[14], "255");
  EXPECT_EQ(written[5], "N");
  EXPECT_EQ(written[37], "N");
}

TEST_F(DoorSysWriterTest, GarbageReadsBackTheSameAfterWriting) {
  ReadAs(GarbageDropFile(), "DOOR.SYS", "DOOR.SYS");
  const CallerInfo first = info();
  WriteDoorSys(door_.door());
  ReadAs(FileBytes(dir_.PathTo("DOOR.SYS")), "DOOR.SYS", "DOOR.SYS");
  EXPECT_EQ(info().userName, first.userName);
  EXPECT_EQ(info().alias, first.alias);
  EXPECT_EQ(info().password, first.password);
  EXPECT_EQ(info().securityLevel, first.securityLevel);
  EXPECT_EQ(info().carriedText, first.carriedText);
  EXPECT_EQ(info().carriedNumber, first.carriedNumber);
}

}  // namespace
}  // namespace tovrak
