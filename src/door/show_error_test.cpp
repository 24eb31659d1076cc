#include "door/show_error.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "door/run_end.h"
#include "platform/fault.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

TEST(ShowErrorTest, MessagesByNumber) {
  struct Case {
    int number;
    const char* message;
  };
  const Case cases[] = {{53, "File not found"}, {62, "Input Past End"}, {70, "Permission denied"},
                        {76, "Path not found"}, {8, "Undefined error"}, {77, "Undefined error"}};
  for (const Case& c : cases) EXPECT_STREQ(FaultMessage(c.number), c.message) << c.number;
}

// Every fault the door can report keeps the number and the text sysops know,
// on the fault screen and in the log.
TEST(ShowErrorTest, EachFaultShowsItsTextAsBefore) {
  struct Case {
    platform::FaultNumber fault;
    int number;
    std::string text;
  };
  const Case cases[] = {
      {platform::kFaultOutOfMemory, 7, "Out of Memory"},
      {platform::kFaultFieldOverflow, 50, "FIELD overflow"},
      {platform::kFaultBadFileNumber, 52, "Bad File Number"},
      {platform::kFaultFileNotFound, 53, "File not found"},
      {platform::kFaultDeviceIo, 57, "Device I/O Error"},
      {platform::kFaultDiskFull, 61, "Disk Full"},
      {platform::kFaultInputPastEnd, 62, "Input Past End"},
      {platform::kFaultBadRecordNumber, 63, "Bad record number"},
      {platform::kFaultBadFileName, 64, "Bad file name"},
      {platform::kFaultDeviceUnavailable, 68, "Device unavailable"},
      {platform::kFaultPermissionDenied, 70, "Permission denied"},
      {platform::kFaultPathFileAccess, 75, "Path/File access error"},
      {platform::kFaultPathNotFound, 76, "Path not found"},
  };
  for (const Case& c : cases) {
    testing::TempWorkDir dir;
    testing::TestDoor t;
    EXPECT_EQ(c.fault, c.number) << c.text;
    EXPECT_THROW(ShowError(t.session(), c.fault, 0), RunEnded);
    EXPECT_EQ(t.ScreenText(20, 20, 19 + static_cast<int>(c.text.size()) + 17), c.text + "  Aborting.......");
    EXPECT_NE(dir.Read("TOVRAK.LOG").find("Error " + std::to_string(c.number) + " (" + c.text + ")"),
              std::string::npos) << c.text;
  }
  // The table holds these faults and no other.
  for (const platform::FaultText& row : platform::kFaultTexts) {
    EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&row](const Case& c) { return c.fault == row.number; }))
        << row.number;
  }
}

TEST(ShowErrorTest, LogLineForm) {
  const platform::WallTime when{1999, 12, 10, 18, 41, 10};
  EXPECT_EQ(ErrorLogLine(53, 30, when), "Quorvane: ERROR #  53  in Line 30  ON 12-10-1999 AT 18:41:10");
  EXPECT_EQ(ErrorLogLine(-5, 0, when), "Quorvane: ERROR # -5  in Line 0  ON 12-10-1999 AT 18:41:10");
}

TEST(ShowErrorTest, ShowsLogsAndEndsTheRun) {
  testing::TempWorkDir dir;
  testing::TestDoor t;
  t.clock().SetWallTime({2026, 3, 14, 9, 5, 7});
  dir.Write("QUORVA.ERR", "Quorvane: an earlier line\r\n");
  // The line is stamped after the two-second pause.
  try {
    ShowError(t.session(), 53, 30, "drop file /bbs/door.sys not found");
    FAIL() << "ShowError returned";
  } catch (const RunEnded& exit) {
    EXPECT_NE(exit.exitCode, 0);
  }
  EXPECT_EQ(dir.Read("QUORVA.ERR"),
            "Quorvane: an earlier line\r\nQuorvane: ERROR #  53  in Line 30  ON 03-14-2026 AT 09:05:09\r\n");
  EXPECT_EQ(t.ScreenText(20, 20, 50), "File not found  Aborting.......");
  EXPECT_EQ(t.ScreenAttr(20, 20), 0x8C);
  EXPECT_EQ(t.ScreenAttr(20, 40), 0x0F);
  EXPECT_EQ(t.screen().At(8, 20).ch, '#');  // the big "E" starts at its top-left corner
  // No console: the sysop finds the fault and its detail in the log.
  EXPECT_NE(dir.Read("TOVRAK.LOG").find("Error 53 (File not found) at line 30: drop file /bbs/door.sys"),
            std::string::npos);
  // The caller's line is released and the caller saw nothing of it.
  EXPECT_EQ(t.TakeCallerBytes(), "");
  EXPECT_FALSE(t.session().out.line.IsOpen());
}

// A fault of the file layer has no place of its own: the log line names the
// file instead, and a standard error of its own gets the same line.
TEST(ShowErrorTest, FileFaultIsNamedInWordsOnTheLogAndStandardError) {
  testing::TempWorkDir dir;
  testing::TestDoor t;
  std::array<int, 2> pipe{};
  ASSERT_EQ(::pipe(pipe.data()), 0);
  t.session().run.diagnosticFd = pipe[1];
  EXPECT_THROW(ShowError(t.session(), 70, 0, "TOVRAK.USR: Permission denied"), RunEnded);
  close(pipe[1]);
  const std::string line = "Error 70 (Permission denied): TOVRAK.USR: Permission denied";
  EXPECT_NE(dir.Read("TOVRAK.LOG").find(" " + line + "\r\n"), std::string::npos) << dir.Read("TOVRAK.LOG");
  std::array<char, 200> got{};
  const ssize_t n = read(pipe[0], got.data(), got.size());
  close(pipe[0]);
  EXPECT_EQ(std::string(got.data(), n > 0 ? static_cast<size_t>(n) : 0), "tovrak: " + line + "\n");
}

}  // namespace
}  // namespace tovrak
