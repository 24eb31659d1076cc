#include "dropfiles/check_drop_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fault.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

// Works in a directory of its own: the message for the sysop may also be
// logged to the working directory.
class CheckDropFileTest : public ::testing::Test {
 protected:
  void FillScreen() {
    door_.door().out.console.Write("\x1b[19;1Hleft over text");
  }

  testing::TempWorkDir dir_;
  testing::TestDoor door_;
};

TEST_F(CheckDropFileTest, ReturnsQuietlyWhenTheFileExists) {
  dir_.Write("door.sys", "COM1:\r\n");
  FillScreen();
  const int64_t before = door_.clock().MonotonicMs();
  // Exact name, and the same name in another case:
  EXPECT_NO_THROW(CheckDropFile(door_.door(), dir_.PathTo("door.sys"), 30));
  EXPECT_NO_THROW(CheckDropFile(door_.door(), dir_.PathTo("DOOR.SYS"), 30));
  EXPECT_EQ(door_.ScreenText(19, 1, 14), "left over text");
  EXPECT_EQ(door_.clock().MonotonicMs(), before);
}

TEST_F(CheckDropFileTest, MissingFileShowsTheErrorThenFaults) {
  FillScreen();
  const int64_t before = door_.clock().MonotonicMs();
  try {
    CheckDropFile(door_.door(), dir_.PathTo("DOOR.SYS"), 73);
    FAIL() << "no fault";
  } catch (const platform::Fault& fault) {
    EXPECT_EQ(fault.Number(), 53);
    EXPECT_EQ(fault.Place(), 73);
    EXPECT_NE(std::string(fault.what()).find("DOOR.SYS"), std::string::npos);
  }
  EXPECT_EQ(door_.ScreenText(19, 1, 19), std::string(19, ' '));  // the screen was cleared first
  EXPECT_EQ(door_.ScreenText(19, 20, 46), "Error reading System File!!");
  EXPECT_EQ(door_.ScreenAttr(19, 20), 0x0C);
  EXPECT_GE(door_.clock().MonotonicMs() - before, 3000);  // the pause, on the fake clock
  EXPECT_TRUE(door_.TakeCallerBytes().empty());           // nothing of it reaches the caller
}

TEST_F(CheckDropFileTest, DirectoryOrEmptyPathIsNoFile) {
  for (const std::string& path : {dir_.Path(), dir_.Path() + "/", std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(CheckDropFile(door_.door(), path, 30), platform::Fault);
  }
}

}  // namespace
}  // namespace tovrak
