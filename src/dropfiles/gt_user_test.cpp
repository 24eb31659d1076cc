/*
 * Tests the GTUSER.BBS reader. Each case writes the file into the test directory, presets comPort
 * 3 and nodeNumber 2 as start-up would, and reads it with the session clock, which the
 * expectations take to be at 13:05. The sample fixture checks the whole record, a table checks how
 * the first character maps to a security level, and single lines cover the sysop, spacing, missing
 * names and rates, local calls, the time limit, short or empty lines and control characters.
 */
#include "dropfiles/gt_user.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

using testing::DropFileFixture;

// Start-up has read the port and node from configuration lines 5 and 6.
class GtUserTest : public testing::DropFileTest {
 protected:
  // Replaces the file with just `line`, so no case sees the previous case's text.
  void ReadLine(const std::string& line) {
    dir_.WriteLines("GTUSER.BBS", {line});
    ReadWithPortAndNode();
  }
  void ReadWithPortAndNode() {
    // Clears the record first: the loop in SingleLines reuses one fixture, and a field left from
    // an earlier case would hide a field the reader failed to set.
    info() = CallerInfo{};
    info().comPort = 3;
    info().nodeNumber = 2;
    info().dropFilePath = dir_.PathTo("GTUSER.BBS");
    // The reader fills the record directly and takes the clock to work out the minutes spent since
    // the logon.
    ReadGtUser(info(), session_.clock());
  }
};

TEST_F(GtUserTest, SampleFillsTheCallerRecord) {
  dir_.Write("GTUSER.BBS", DropFileFixture("gtuser", "GTUSER.BBS"));
  ReadWithPortAndNode();
  const CallerInfo& in = info();
  EXPECT_EQ(in.dropFileKind, DropFileKind::kGtUser);
  EXPECT_EQ(in.securityLevel, 52);
  EXPECT_EQ(in.firstName, "JOHN");
  EXPECT_EQ(in.lastName, "DOE");
  EXPECT_EQ(in.userName, "JOHN DOE");
  EXPECT_FALSE(in.isSysop);
  EXPECT_EQ(in.portRateText, "2400");
  EXPECT_EQ(in.connectText, "14400");
  EXPECT_FALSE(in.localMode);
  EXPECT_TRUE(in.colourOn);
  // The blank after the date is looked for one character later, so the
  // blank that pads a one-digit month does not end the date.
  EXPECT_EQ(in.lastCallDate, "1/15/26");
  EXPECT_EQ(in.callTimeText, "12:35");
  // 12 * 60 + 35 = 755, the minute of the day of the logon.
  EXPECT_EQ(in.callTimeMinute, 12 * 60 + 35);
  // 60 granted (the limit is 90), 30 spent since the logon (the clock is at 13:05).
  EXPECT_EQ(in.minutesGranted, 30);
  EXPECT_TRUE(in.localScreenOn);
  EXPECT_EQ(in.comPort, 3);
  EXPECT_EQ(in.nodeNumber, 2);
}

// The cases show the order: '0' to '9' give 62 down to 53, 'A' to 'Z' give 52 down to 27, 'a' to
// 'z' give 26 down to 1, and any other character, the zero byte included, gives 63.
TEST(GtUserSecurityLevelTest, FirstCharacterGivesTheLevel) {
  const std::pair<char, int> cases[] = {
      {'0', 62}, {'9', 53}, {'A', 52}, {'Z', 27}, {'a', 26}, {'z', 1}, {'#', 63}, {'\xb0', 63}, {'\0', 63},
  };
  // The character code goes into the failure message, so a failing case can be told apart even
  // when its character does not print.
  for (const auto& [first, level] : cases) EXPECT_EQ(GtUserSecurityLevel(first), level) << int(first);
}

TEST_F(GtUserTest, SingleLines) {
  const testing::LineCase cases[] = {  // line 1: the file is one line
      {"sysop", 1, "A JOHN DOE SY 2400,14400 ANSI 01-15-26 60 90 12:35",
       [](const CallerInfo& in) { EXPECT_TRUE(in.isSysop); }},
      {"one blank before the date", 1, "A JOHN DOE 42 2400,14400 ANSI 01-15-26 60 90 12:35",
       [](const CallerInfo& in) {
         EXPECT_EQ(in.lastCallDate, "01-15-26");
         // The lesser of 60 and 90 is 60, and 30 minutes have passed since 12:35, so 30 are left.
         // For the 23:50 case the time spent is negative, so the result is 60 + 1430 - 785 = 705.
         EXPECT_EQ(in.minutesGranted, 30);
       }},
      {"no last name", 1, "A PRINCE ; 42 2400,14400 ANSI 01-15-26 60 90 12:35",
       [](const CallerInfo& in) {
         // A ";" in the last-name place gives a last name of one blank, and the user name joins
         // first and last with a blank, which leaves two blanks at the end.
         EXPECT_EQ(in.lastName, " ");
         EXPECT_EQ(in.userName, "PRINCE  ");
       }},
      {"local", 1, "A SYSOP ; 1 LOCAL MONO 01-15-26 60 90 12:35",
       [](const CallerInfo& in) {
         // The connect field LOCAL sets local mode, and MONO clears colour.
         EXPECT_EQ(in.connectText, "LOCAL");
         EXPECT_TRUE(in.localMode);
         EXPECT_FALSE(in.colourOn);
       }},
      {"no rate", 1, "A JOHN DOE 42 14400 ANSI 01-15-26 60 90 12:35",
       [](const CallerInfo& in) {
         // Without a comma, the one number is taken as the connect text and the port rate stays
         // empty.
         EXPECT_EQ(in.connectText, "14400");
         EXPECT_EQ(in.portRateText, "");
       }},
      {"limit below the minutes", 1, "A JOHN DOE 42 2400,14400 ANSI 01-15-26 120 90 12:35",
       [](const CallerInfo& in) { EXPECT_EQ(in.minutesGranted, 60); }},
      // A logon before midnight is not corrected for: the minutes grow.
      {"logon late in the day", 1, "A JOHN DOE 42 2400,14400 ANSI 01-15-26 60 90 23:50",
       [](const CallerInfo& in) { EXPECT_EQ(in.minutesGranted, 60 + (23 * 60 + 50) - (13 * 60 + 5)); }},
      {"cut off", 1, "a JOHN",
       [](const CallerInfo& in) {
         // A lower-case 'a' is level 26. Every field after the first name is missing, so each is
         // left empty.
         EXPECT_EQ(in.securityLevel, 26);
         EXPECT_EQ(in.firstName, "JOHN");
         EXPECT_EQ(in.lastName, "");
         EXPECT_EQ(in.connectText, "");
         EXPECT_EQ(in.lastCallDate, "");
       }},
      {"empty", 1, "",
       [](const CallerInfo& in) {
         // With no first character the level is 63. With no names the user name is just the
         // joining blank. With no minutes and no logon time, 13 * 60 + 5 = 785 minutes are
         // subtracted from 0.
         EXPECT_EQ(in.securityLevel, 63);
         EXPECT_EQ(in.userName, " ");
         EXPECT_EQ(in.callTimeText, "");
         EXPECT_EQ(in.minutesGranted, -(13 * 60 + 5));
       }},
      {"control characters", 1, "A JO\x1b[2JHN DOE 42 2400,14400 ANSI 01-15-26 60 90 12:35",
       [](const CallerInfo& in) { EXPECT_EQ(in.firstName, "JO [2JHN"); }},
  };
  for (const testing::LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes its own file and clears the record before reading, so the cases do not
    // depend on their order.
    ReadLine(c.text);
    c.check(info());
  }
}

}  // namespace
}  // namespace tovrak
