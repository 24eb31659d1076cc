#include "dropfiles/door32_sys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

using testing::DropFileFixture;

class Door32SysTest : public testing::DropFileTest {};

// What each host's file gives, field by field.
struct Sample {
  const char* fixture;
  HandedLine handedLine;
  int32_t handedFd;
  const char* connect;
  bool local;
  int32_t record;
  bool sysop;
  const char* userName;
  const char* alias;
  int32_t level;
  int16_t minutes;
  bool colour;
  int16_t node;
};

TEST_F(Door32SysTest, EachCommTypeAndEmulationFillsTheCallerRecord) {
  const Sample samples[] = {
      // Telnet socket, ANSI:
      {"telnet.sys", HandedLine::kTelnet, 7, "115200", false, 57, false, "John Doe", "Slugger", 110, 45, true, 3},
      // Serial descriptor, ASCII; record 1 is the sysop:
      {"serial.sys", HandedLine::kSerial, 4, "38400", false, 1, true, "Jane Sysop", "The Boss", 255, 999, false, 1},
      // Local, LF line ends, blanks around the name, no alias, "Max graphics" read as ANSI:
      {"local.sys", HandedLine::kLocal, 0, "LOCAL", true, 12, false, "Local   User", "", 100, 60, true, 2},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.fixture);
    ReadBytes(ReadDoor32Sys, "door32.sys", DropFileFixture("door32", s.fixture));
    const CallerInfo& in = info();
    EXPECT_EQ(in.dropFileKind, DropFileKind::kDoor32Sys);
    EXPECT_EQ(in.handedLine, s.handedLine);
    EXPECT_EQ(in.handedFd, s.handedFd);
    EXPECT_EQ(in.connectText, s.connect);
    EXPECT_EQ(in.portRateText, s.connect);
    EXPECT_EQ(in.localMode, s.local);
    EXPECT_EQ(in.userRecordNumber, s.record);
    EXPECT_EQ(in.isSysop, s.sysop);
    EXPECT_EQ(in.userName, s.userName);
    EXPECT_EQ(in.alias, s.alias);
    EXPECT_EQ(in.securityLevel, s.level);
    EXPECT_EQ(in.minutesGranted, s.minutes);
    EXPECT_EQ(in.colourOn, s.colour);
    EXPECT_EQ(in.nodeNumber, s.node);
    // The host's software is not the BBS; what the format lacks has the usual defaults:
    EXPECT_EQ(in.bbsName, "");
    EXPECT_EQ(in.timesOn, 1);
    EXPECT_EQ(in.lastCallDate, "01-01-80");
    EXPECT_TRUE(in.localScreenOn);
    EXPECT_EQ(in.callTimeText.size(), 5u);
  }
}

TEST_F(Door32SysTest, LowerCaseFileFoundByTheConfiguredName) {
  dir_.Write("Node3/door32.sys", DropFileFixture("door32", "telnet.sys"));
  Read(ReadDoor32Sys, "Node3/door32.sys", "Node3/DOOR32.SYS");
  EXPECT_EQ(info().userName, "John Doe");
  EXPECT_EQ(info().dropFilePath, dir_.PathTo("Node3/DOOR32.SYS"));  // kept as configured
}

TEST_F(Door32SysTest, ShortOrDamagedFileLeavesTheCallerLocal) {
  struct Case {
    std::vector<std::string> lines;
    HandedLine handed;
  };
  const Case cases[] = {
      {{"2"}, HandedLine::kTelnet},  // cut short after the comm type
      {{"3", "5"}, HandedLine::kLocal},  // a comm type no host writes
      {{"telnet", "5"}, HandedLine::kLocal},
      {{}, HandedLine::kLocal},
  };
  for (const Case& c : cases) {
    ReadLines(ReadDoor32Sys, "DOOR32.SYS", c.lines);
    EXPECT_EQ(info().handedLine, c.handed) << ::testing::PrintToString(c.lines);
    EXPECT_EQ(info().userName, "");
    EXPECT_FALSE(info().colourOn);
  }
}

}  // namespace
}  // namespace tovrak
