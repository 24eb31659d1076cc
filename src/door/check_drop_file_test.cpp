#include "door/check_drop_file.h"

#include <gtest/gtest.h>

#include <string>

#include "door/run_end.h"
#include "platform/fault.h"
#include "testing/pcboard_samples.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

// Works in a directory of its own: the message for the sysop may also be
// logged to the working directory.
class CheckDropFileTest : public ::testing::Test {
 protected:
  void FillScreen() {
    session_.session().out.console.Write("\x1b[19;1Hleft over text");
  }

  testing::TempWorkDir dir_;
  testing::TestDoor session_;
};

TEST_F(CheckDropFileTest, ReturnsQuietlyWhenTheFileExists) {
  dir_.Write("door.sys", "COM1:\r\n");
  FillScreen();
  const int64_t before = session_.clock().MonotonicMs();
  // Exact name, and the same name in another case:
  EXPECT_NO_THROW(CheckDropFile(session_.session(), dir_.PathTo("door.sys"), 30));
  EXPECT_NO_THROW(CheckDropFile(session_.session(), dir_.PathTo("DOOR.SYS"), 30));
  EXPECT_EQ(session_.ScreenText(19, 1, 14), "left over text");
  EXPECT_EQ(session_.clock().MonotonicMs(), before);
}

TEST_F(CheckDropFileTest, MissingFileShowsTheErrorThenFaults) {
  FillScreen();
  const int64_t before = session_.clock().MonotonicMs();
  try {
    CheckDropFile(session_.session(), dir_.PathTo("DOOR.SYS"), 73);
    FAIL() << "no fault";
  } catch (const platform::Fault& fault) {
    EXPECT_EQ(fault.Number(), 53);
    EXPECT_EQ(fault.Place(), 73);
    EXPECT_NE(std::string(fault.what()).find("DOOR.SYS"), std::string::npos);
  }
  EXPECT_EQ(session_.ScreenText(19, 1, 19), std::string(19, ' '));  // the screen was cleared first
  EXPECT_EQ(session_.ScreenText(19, 20, 46), "Error reading System File!!");
  EXPECT_EQ(session_.ScreenAttr(19, 20), 0x0C);
  EXPECT_GE(session_.clock().MonotonicMs() - before, 3000);  // the pause, on the fake clock
  EXPECT_TRUE(session_.TakeCallerBytes().empty());           // nothing of it reaches the caller
}

TEST_F(CheckDropFileTest, DirectoryOrEmptyPathIsNoFile) {
  for (const std::string& path : {dir_.Path(), dir_.Path() + "/", std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(CheckDropFile(session_.session(), path, 30), platform::Fault);
  }
}

// Each format's reader runs once its file is found; a missing one shows the
// error and faults at the format's own place.
class ReadCheckedDropFileTest : public testing::PcboardTest {
 protected:
  int ExitReading(DropFileKind kind, const std::string& name) {
    info().dropFilePath = PathTo(name);
    return testing::ExitCodeOf([&] { ReadCheckedDropFile(session(), kind); });
  }
};

TEST_F(ReadCheckedDropFileTest, MissingFileShowsTheErrorThenFaultsAtTheFormatsPlace) {
  const struct {
    DropFileKind kind;
    const char* name;
    int place;
  } cases[] = {
      {DropFileKind::kPcboardSys, "NODE9/PCBOARD.SYS", 50}, {DropFileKind::kUsersSys, "NODE9/USERS.SYS", 60},
      {DropFileKind::kDoorSys, "DOOR.SYS", 30},             {DropFileKind::kCallInfo, "CALLINFO.BBS", 20},
      {DropFileKind::kDorInfo, "DORINFO1.DEF", 40},         {DropFileKind::kSfDoors, "SFDOORS.DAT", 120},
      {DropFileKind::kUserInfo, "USERINFO.DAT", 75},        {DropFileKind::kGtUser, "GTUSER.BBS", 45},
      {DropFileKind::kTriBbs, "TRIBBS.SYS", 73},          {DropFileKind::kDoor32Sys, "door32.sys", 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session().out.console.Write("\x1b[2J");
    info().dropFilePath = PathTo(c.name);
    testing::ExpectFault([&] { ReadCheckedDropFile(session(), c.kind); }, platform::kFaultFileNotFound, c.place);
    EXPECT_TRUE(ScreenShows("Error reading System File!!"));
  }
}

TEST_F(ReadCheckedDropFileTest, FoundFileIsRead) {
  info().dropFilePath = PathTo("PCBOARD.SYS");
  ReadCheckedDropFile(session(), DropFileKind::kPcboardSys);
  EXPECT_EQ(info().dropFileKind, DropFileKind::kPcboardSys);
  EXPECT_EQ(info().connectText, "28800");
  EXPECT_FALSE(ScreenShows("Error"));
}

// No connection on this node: the run ends at once, the sysop told in the log.
TEST_F(ReadCheckedDropFileTest, PcboardNodeWithoutConnectionEndsTheRun) {
  for (const std::string& connect : {std::string("     "), std::string(5, '\0')}) {
    Patch("PCBOARD.SYS", 18, connect);
    EXPECT_EQ(ExitReading(DropFileKind::kPcboardSys, "PCBOARD.SYS"), 1);
    EXPECT_EQ(ExitReading(DropFileKind::kUsersSys, "USERS.SYS"), 1);
  }
  EXPECT_NE(SysopLog().find("no connect speed"), std::string::npos);
  EXPECT_FALSE(ScreenShows("Error"));
}

TEST_F(ReadCheckedDropFileTest, UsersSysWithoutItsPcboardSysEndsTheRunWithAMessage) {
  for (const size_t length : {0u, 100u, 127u}) {
    SCOPED_TRACE(length);
    Write("PCBOARD.SYS", testing::PcboardSample("PCBOARD.SYS"));
    Resize("PCBOARD.SYS", length);
    EXPECT_EQ(ExitReading(DropFileKind::kUsersSys, "USERS.SYS"), 1);
  }
  Remove("PCBOARD.SYS");
  const int64_t before = session_.clock().MonotonicMs();
  EXPECT_EQ(ExitReading(DropFileKind::kUsersSys, "USERS.SYS"), 1);
  EXPECT_EQ(session_.clock().MonotonicMs() - before, 4000);  // the pause, on the test's clock
  EXPECT_TRUE(ScreenShows("Error reading PCBOARD.SYS"));
  EXPECT_NE(SysopLog().find("Error reading PCBOARD.SYS"), std::string::npos);
}

}  // namespace
}  // namespace tovrak
