#include "door/exit_door.h"

#include <gtest/gtest.h>

#include "door/run_end.h"
#include "platform/fault.h"
#include "door/status_line.h"
#include "door/time_ops.h"
#include "dropfiles/door32_sys.h"
#include "dropfiles/door_sys.h"
#include "dropfiles/gt_user.h"
#include "testing/drop_file_test.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

class ExitDoorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.run.doorName = "TOVRAK";
    session.run.info.bbsName = "  The Dugout  ";
    session.run.info.dropFileKind = DropFileKind::kGtUser;  // nothing is written back
  }
  int Exit(Farewell farewell) {
    try {
      ExitDoor(session, farewell);
    } catch (const RunEnded& exit) {
      return exit.exitCode;
    }
    ADD_FAILURE() << "ExitDoor returned";
    return -1;
  }

  testing::TempWorkDir dir;
  testing::TestDoor t;
  Session& session = t.session();
};

TEST_F(ExitDoorTest, FarewellLinesOnlyWhenAskedFor) {
  struct Case {
    Farewell option;
    bool farewell;
  };
  for (const Case& c : {Case{Farewell::kShown, true}, Case{Farewell::kSkipped, false}}) {
    testing::TestDoor fresh;
    fresh.session().run.doorName = "TOVRAK";
    fresh.session().run.info.dropFileKind = DropFileKind::kGtUser;
    try {
      ExitDoor(fresh.session(), c.option);
    } catch (const RunEnded& exit) {
      EXPECT_EQ(exit.exitCode, 0);
    }
    const std::string sent = fresh.TakeCallerBytes();
    EXPECT_EQ(sent.find("Thank you for using") != std::string::npos, c.farewell) << (c.farewell ? "shown" : "skipped");
    EXPECT_FALSE(fresh.session().out.line.IsOpen());
  }
}

TEST_F(ExitDoorTest, FarewellOnAnAnsiTerminalIsCentredWithMarkup) {
  EXPECT_EQ(Exit(Farewell::kShown), 0);
  const std::string sent = t.TakeCallerBytes();
  // "Thank you for using TOVRAK" is 26 characters: from column 27, the name in light red.
  EXPECT_NE(sent.find("\x1b[2;27f\x1b[1;33;40mThank you for using \x1b[0m\x1b[1;31;40mTOVRAK\x1b[0m"), std::string::npos)
      << sent;
  // The BBS name is trimmed and shown in light magenta.
  EXPECT_NE(sent.find("Please wait while \x1b[0m\x1b[1;35;40mThe Dugout\x1b[0m\x1b[1;36;40m reloads."),
            std::string::npos);
}

TEST_F(ExitDoorTest, FarewellOnAPlainTerminalIsPaddedByHand) {
  session.run.info.ansiOn = false;
  session.run.info.bbsName = std::string(70, 'B');
  Exit(Farewell::kShown);
  const std::string sent = t.TakeCallerBytes();
  // 80 - 26 = 54: 27 blanks.
  EXPECT_NE(sent.find("\r\n" + std::string(27, ' ') + "Thank you for using TOVRAK\r\n"), std::string::npos);
  // "Please wait while " + 70 + " RELOADS." is cut to 78 for the measure: pad 1.
  EXPECT_NE(sent.find("\r\n Please wait while " + std::string(70, 'B') + " reloads."), std::string::npos);
}

TEST_F(ExitDoorTest, LocalRunSaysReturningAndWritesNothingBack) {
  session.out.localArgument = true;
  session.run.info.dropFileKind = DropFileKind::kDoorSys;
  dir.Write("DOOR.SYS", "untouched");
  session.run.info.dropFilePath = "DOOR.SYS";
  EXPECT_EQ(Exit(Farewell::kShown), 0);
  EXPECT_EQ(t.TakeCallerBytes(), "");
  EXPECT_EQ(dir.Read("DOOR.SYS"), "untouched");
  EXPECT_EQ(t.ScreenText(2, 1, 20), "Returning you to DOS");
}

class DropFileExitTest : public testing::DropFileTest {};

// The minutes left go back as the clock says at the write-back: ten minutes
// after the last status refresh (a run stopped meanwhile) count too.
TEST_F(DropFileExitTest, MinutesLeftAsTheClockSaysAtTheWriteBack) {
  dir_.Write("DOOR.SYS", testing::DoorSysFixture("lines52.SYS"));
  Read(ReadDoorSys, "DOOR.SYS");
  ASSERT_EQ(info().minutesGranted, 45);
  session().run.time.MarkStart();
  session_.clock().Advance(5 * 60 * 1000);
  StatusLine(session());
  session_.clock().Advance(10 * 60 * 1000);
  EXPECT_THROW(ExitDoor(session(), Farewell::kSkipped), RunEnded);
  EXPECT_EQ(WrittenLines("DOOR.SYS").at(18), "30");
}

// A drop file that cannot be written back is a fault naming it and the error,
// at a place of its own rather than line 0.
TEST_F(DropFileExitTest, AWriteBackFaultNamesTheFileAndTheError) {
  dir_.Write("DOOR.SYS", testing::DoorSysFixture("lines52.SYS"));
  Read(ReadDoorSys, "DOOR.SYS");
  info().dropFilePath = dir_.PathTo("gone/DOOR.SYS");
  try {
    ExitDoor(session(), Farewell::kSkipped);
    ADD_FAILURE() << "no fault";
  } catch (const platform::Fault& fault) {
    EXPECT_NE(fault.Place(), 0);
    const std::string what = fault.what();
    EXPECT_NE(what.find("gone/DOOR.SYS"), std::string::npos) << what;
    EXPECT_NE(what.find("No such file or directory"), std::string::npos) << what;
  }
}

// GTUSER.BBS and DOOR32.SYS are never written back.
TEST_F(DropFileExitTest, ReadOnlyFilesAreLeftByteForByteUnchanged) {
  const struct {
    const char* file;
    DropFileReader read;
    const char* samples;
    const char* sample;
  } cases[] = {
      {"GTUSER.BBS", ReadGtUser, "gtuser", "GTUSER.BBS"},
      {"door32.sys", ReadDoor32Sys, "door32", "telnet.sys"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string sample = testing::DropFileFixture(c.samples, c.sample);
    dir_.Write(c.file, sample);
    Read(c.read, c.file);
    info().minutesRemaining = 5;
    info().securityLevel = 255;
    EXPECT_THROW(ExitDoor(session(), Farewell::kSkipped), RunEnded);
    EXPECT_EQ(dir_.Read(c.file), sample);
  }
}

TEST_F(ExitDoorTest, UnknownDropFileTypeShowsTheWriteError) {
  session.run.info.dropFileKind = DropFileKind::kNone;
  EXPECT_EQ(Exit(Farewell::kSkipped), 0);
  EXPECT_EQ(t.ScreenText(20, 20, 46), "Error writing System File!!");
  EXPECT_EQ(t.clock().SleptMs(), 4000);
}

}  // namespace
}  // namespace tovrak
