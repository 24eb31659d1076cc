#include "dropfiles/sf_doors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

using testing::DropFileFixture;
using testing::DropFileFixtureLines;

class SfDoorsTest : public testing::DropFileTest {
 protected:
  void ReadSample(const std::string& name) { ReadBytes(ReadSfDoors, "SFDOORS.DAT", DropFileFixture("sfdoors", name)); }
};

TEST_F(SfDoorsTest, FullFileFillsTheCallerRecord) {
  ReadSample("full.DAT");
  const CallerInfo& in = info();
  EXPECT_EQ(in.dropFileKind, DropFileKind::kSfDoors);
  EXPECT_EQ(in.carriedLineCount, 33);
  // Caller:
  EXPECT_EQ(in.userRecordNumber, 57);
  EXPECT_FALSE(in.isSysop);
  EXPECT_EQ(in.userName, "JOHN DOE");
  EXPECT_EQ(in.password, "SECRET");
  EXPECT_EQ(in.firstName, "JOHN");
  EXPECT_EQ(in.securityLevel, 110);
  EXPECT_EQ(in.uploads, 12);
  EXPECT_EQ(in.downloads, 34);
  EXPECT_EQ(in.homePhone, "555-123-4567");
  EXPECT_EQ(in.city, "Springfield, IL");
  // Connection and screen:
  EXPECT_EQ(in.connectText, "38400");
  EXPECT_EQ(in.comPort, 2);
  EXPECT_EQ(in.nodeNumber, 3);
  EXPECT_TRUE(in.errorCorrected);
  EXPECT_TRUE(in.ansiOn);  // "true" in line 10
  EXPECT_TRUE(in.colourOn);
  EXPECT_TRUE(in.localScreenOn);
  // Times: the logon as line 15 gives it; the rest from the door's start.
  EXPECT_EQ(in.minutesGranted, 45);
  EXPECT_EQ(in.callTimeText, "10:20");
  EXPECT_EQ(in.callTimeMinute, 13 * 60 + 5);
  EXPECT_EQ(in.lastCallDate, "03-14-26");
  EXPECT_EQ(in.timesOn, 1);
  // Carried:
  EXPECT_EQ(in.carriedNumber.at(15), 37200);
  EXPECT_EQ(in.carriedNumber.at(27), 7);
  EXPECT_EQ(in.carriedText.at(10), "true");
  EXPECT_EQ(in.carriedText.at(33), "C:\\SF\\");
}

TEST_F(SfDoorsTest, LocalFileOfThirtyTwoLines) {
  ReadSample("local.DAT");
  EXPECT_EQ(info().carriedLineCount, 32);
  EXPECT_EQ(info().connectText, "LOCAL");
  EXPECT_EQ(info().comPort, 0);
  EXPECT_FALSE(info().ansiOn);
  EXPECT_FALSE(info().colourOn);
  EXPECT_FALSE(info().errorCorrected);
  EXPECT_EQ(info().callTimeText, "0:0");
  EXPECT_EQ(info().carriedText.at(33), "");
}

TEST_F(SfDoorsTest, SingleLines) {
  const auto connect = [](const char* expected) {
    return [expected](const CallerInfo& in) { EXPECT_EQ(in.connectText, expected); };
  };
  // Each case replaces one line, counted from 1, of the full fixture. "modem" has no number, so it
  // counts as 0 and becomes "LOCAL". Port 99 is taken without the 1..15 check of ApplyPortRule.
  const testing::LineCase cases[] = {
      // A connection whose number is 0 is the console:
      {"LOCAL", 5, "LOCAL", connect("LOCAL")},
      {"no number", 5, "modem", connect("LOCAL")},
      {"rate and more", 5, "14400 ARQ", connect("14400 ARQ")},
      {"port unchecked", 6, "99", [](const CallerInfo& in) { EXPECT_EQ(in.comPort, 99); }},
      {"error correction in any case", 21, "True", [](const CallerInfo& in) { EXPECT_TRUE(in.errorCorrected); }},
      {"logon at midnight", 15, "0", [](const CallerInfo& in) { EXPECT_EQ(in.callTimeText, "0:0"); }},
      {"control characters", 2, "JOHN\x07", [](const CallerInfo& in) { EXPECT_EQ(in.userName, "JOHN"); }},
  };
  const std::vector<std::string> full = DropFileFixtureLines("sfdoors", "full.DAT");
  ASSERT_EQ(full.size(), 33u);
  for (const testing::LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = full;
    lines[static_cast<size_t>(c.line - 1)] = c.text;
    ReadLines(ReadSfDoors, "SFDOORS.DAT", lines);
    c.check(info());
  }
}

TEST(SfDoorsCallTimeTest, SecondsAfterMidnightWithoutLeadingZeros) {
  // 86399 gives 23:59, and 9:05:59 gives "9:5": the seconds are dropped and no zeros are padded.
  const std::pair<int32_t, const char*> cases[] = {
      {10 * 3600 + 20 * 60, "10:20"}, {9 * 3600 + 5 * 60 + 59, "9:5"}, {0, "0:0"}, {86399, "23:59"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(SfDoorsCallTime(seconds), text) << seconds;
}

// The write-back:

class SfDoorsWriterTest : public testing::DropFileTest {};

TEST_F(SfDoorsWriterTest, ErrorCorrectionGoesBackAsTrueOrFalse) {
  const std::pair<bool, const char*> cases[] = {{true, "TRUE"}, {false, "FALSE"}};
  for (const auto& [value, written] : cases) {
    ReadBytes(ReadSfDoors, "SFDOORS.DAT", DropFileFixture("sfdoors", "full.DAT"));
    info().errorCorrected = value;
    WriteSfDoors(info(), session_.clock());
    EXPECT_EQ(WrittenLines("SFDOORS.DAT").at(20), written) << value;
  }
}

}  // namespace
}  // namespace tovrak
