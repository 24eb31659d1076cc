#include "getsys/check_drop_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "platform/fault.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

// Works in a directory of its own: the message for the sysop may also be
// logged to the working directory.
class CheckDropFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/check_drop_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd_ = cwd;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(oldCwd_.c_str()), 0);
    std::filesystem::remove_all(dir_);
  }
  void FillScreen() {
    door_.door().console.Write("\x1b[19;1Hleft over text");
  }

  testing::TestDoor door_;
  std::string dir_;
  std::string oldCwd_;
};

TEST_F(CheckDropFileTest, ReturnsQuietlyWhenTheFileExists) {
  std::ofstream(dir_ + "/door.sys") << "COM1:\r\n";
  FillScreen();
  const int64_t before = door_.clock().MonotonicMs();
  // Exact name, and the same name in another case:
  EXPECT_NO_THROW(CheckDropFile(door_.door(), dir_ + "/door.sys", 30));
  EXPECT_NO_THROW(CheckDropFile(door_.door(), dir_ + "/DOOR.SYS", 30));
  EXPECT_EQ(door_.ScreenText(19, 1, 14), "left over text");
  EXPECT_EQ(door_.clock().MonotonicMs(), before);
}

TEST_F(CheckDropFileTest, MissingFileShowsTheErrorThenFaults) {
  FillScreen();
  const int64_t before = door_.clock().MonotonicMs();
  try {
    CheckDropFile(door_.door(), dir_ + "/DOOR.SYS", 73);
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
  for (const std::string& path : {dir_, dir_ + "/", std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(CheckDropFile(door_.door(), path, 30), platform::Fault);
  }
}

}  // namespace
}  // namespace tovrak
