/*
 * Tests CALLINFO.BBS by reading fixture files and single-line edits of the full fixture. Each case
 * checks the caller record, and the write-back tests check the connect code written back. Each
 * case reads the file afresh, so one case's change never reaches another.
 */
#include "dropfiles/call_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

using testing::DropFileFixture;
using testing::DropFileFixtureLines;

class CallInfoTest : public testing::DropFileTest {
 protected:
  // Reads the named fixture as CALLINFO.BBS into the fixture's caller record.
  void ReadSample(const std::string& name) { ReadBytes(ReadCallInfo, "CALLINFO.BBS", DropFileFixture("callinfo", name)); }
};

TEST_F(CallInfoTest, FullFileFillsTheCallerRecord) {
  ReadSample("full.BBS");
  const CallerInfo& in = info();
  EXPECT_EQ(in.dropFileKind, DropFileKind::kCallInfo);
  // Every one of the 36 lines was present and counted.
  EXPECT_EQ(in.carriedLineCount, 36);
  // Caller:
  EXPECT_EQ(in.userName, "JOHN DOE");
  EXPECT_EQ(in.city, "Springfield, IL");
  EXPECT_EQ(in.securityLevel, 110);
  EXPECT_EQ(in.password, "SECRET");
  EXPECT_EQ(in.userRecordNumber, 57);
  // User record 57 is not record 1, so the caller is not the sysop.
  EXPECT_FALSE(in.isSysop);
  EXPECT_EQ(in.homePhone, "555-123-4567");
  EXPECT_EQ(in.timesOn, 42);
  EXPECT_EQ(in.uploads, 12);
  EXPECT_EQ(in.downloads, 34);
  // Times:
  EXPECT_EQ(in.minutesGranted, 45);
  EXPECT_EQ(in.minutesOnCall, 12);
  EXPECT_EQ(in.callTimeText, "14:35");
  EXPECT_EQ(in.callTimeMinute, 14 * 60 + 35);
  EXPECT_EQ(in.lastCallDate, "01-15-26");
  // Connection and screen:
  EXPECT_EQ(in.connectText, "9600");
  EXPECT_FALSE(in.localMode);
  EXPECT_EQ(in.portText, "COM2:");
  EXPECT_EQ(in.comPort, 2);
  EXPECT_EQ(in.portRateText, "38400");
  EXPECT_TRUE(in.errorCorrected);
  EXPECT_EQ(in.nodeNumber, 3);
  EXPECT_EQ(in.graphicsModeText, "COLOR");
  EXPECT_TRUE(in.colourOn);
  EXPECT_TRUE(in.localScreenOn);
  // Carried:
  EXPECT_EQ(in.carriedText.at(11), "14:35  01/15/26");
  EXPECT_EQ(in.carriedText.at(18), "01/15/26 14:35");
  EXPECT_EQ(in.carriedText.at(33), "MNP/V42bis");
  EXPECT_EQ(in.carriedNumber.at(14), 42);
  // Carried numbers keep their sign and values past 16 bits.
  EXPECT_EQ(in.carriedNumber.at(15), -3);
  EXPECT_EQ(in.carriedNumber.at(16), 99999);
  EXPECT_EQ(in.carriedNumber.at(23), 5);
}

TEST_F(CallInfoTest, ThirtyLinesLeaveTheLastSixEmptyAndTheNodeOne) {
  ReadSample("lines30.BBS");
  EXPECT_EQ(info().carriedLineCount, 30);
  EXPECT_EQ(info().connectText, "7");
  EXPECT_TRUE(info().isSysop);
  EXPECT_EQ(info().portRateText, "");
  EXPECT_FALSE(info().errorCorrected);
  EXPECT_EQ(info().nodeNumber, 1);
  // Lines past the end of the file are carried as empty text.
  for (int line : {32, 33, 34, 36}) EXPECT_EQ(info().carriedText.at(line), "") << line;
}

TEST_F(CallInfoTest, SingleLinesOfTheFullFile) {
  const auto connect = [](const char* expected) {
    return [expected](const CallerInfo& in) { EXPECT_EQ(in.connectText, expected); };
  };
  const testing::LineCase cases[] = {
      // Speed codes; any other text stands for itself:
      {"code 0", 2, "0", connect("2400")},
      {"code 1", 2, "1", connect("300")},
      {"code 2", 2, "2", connect("1200")},
      {"code 4", 2, "4", connect("19200")},
      {"code 7", 2, "7", connect("7")},
      {"code 5", 2, "5",
       [](const CallerInfo& in) {
         EXPECT_EQ(in.connectText, "LOCAL");
         EXPECT_TRUE(in.localMode);
         EXPECT_EQ(in.comPort, 2);
       }},
      // A local caller by line 28 or by the port:
      {"line 28 local", 28, " local ",
       [](const CallerInfo& in) {
         EXPECT_EQ(in.connectText, "LOCAL");
         EXPECT_TRUE(in.localMode);
       }},
      {"COM0", 29, "COM0:",
       [](const CallerInfo& in) {
         EXPECT_EQ(in.comPort, 0);
         EXPECT_EQ(in.connectText, "LOCAL");
         EXPECT_TRUE(in.localMode);
       }},
      {"COM16", 29, "COM16", [](const CallerInfo& in) { EXPECT_EQ(in.comPort, 0); }},
      // Colour only for COLOR as written:
      {"color", 6, "color", [](const CallerInfo& in) { EXPECT_FALSE(in.colourOn); }},
      {"record 1", 8, "1", [](const CallerInfo& in) { EXPECT_TRUE(in.isSysop); }},
      {"no MNP", 33, "V42", [](const CallerInfo& in) { EXPECT_FALSE(in.errorCorrected); }},
      {"node 0", 35, "0", [](const CallerInfo& in) { EXPECT_EQ(in.nodeNumber, 1); }},
      {"long date", 18, "1/5/2026 08:00", [](const CallerInfo& in) { EXPECT_EQ(in.lastCallDate, "1-5-2026"); }},
      {"one-digit hour", 11, "9:05  01/15/26",
       [](const CallerInfo& in) {
         EXPECT_EQ(in.callTimeText, "9:05");
         EXPECT_EQ(in.callTimeMinute, 9 * 60 + 5);
       }},
      {"no call time", 11, "", [](const CallerInfo& in) { EXPECT_EQ(in.callTimeMinute, 0); }},
      {"control characters", 1, "JO\x1b[2JHN", [](const CallerInfo& in) { EXPECT_EQ(in.userName, "JO [2JHN"); }},
  };
  const std::vector<std::string> full = DropFileFixtureLines("callinfo", "full.BBS");
  ASSERT_EQ(full.size(), 36u);
  for (const testing::LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = full;
    // Line numbers count from 1, indexes from 0.
    lines[static_cast<size_t>(c.line - 1)] = c.text;
    ReadLines(ReadCallInfo, "CALLINFO.BBS", lines);
    c.check(info());
  }
}

TEST(CallInfoCodes, ConnectTextsAndTheirCodes) {
  const char* pairs[][2] = {{"0", "2400"}, {"1", "300"}, {"2", "1200"}, {"3", "9600"}, {"4", "19200"}, {"5", "LOCAL"}};
  for (const auto& pair : pairs) {
    EXPECT_EQ(ConnectFromCallInfoCode(pair[0]), pair[1]);
    // Each pair maps both ways.
    EXPECT_EQ(CallInfoCodeForConnect(pair[1]), pair[0]);
  }
  // Anything else stands for itself:
  EXPECT_EQ(ConnectFromCallInfoCode("14400"), "14400");
  EXPECT_EQ(CallInfoCodeForConnect("14400"), "14400");
  // Code matching is case-sensitive, so "local" has no code.
  EXPECT_EQ(CallInfoCodeForConnect("local"), "local");
  EXPECT_EQ(ConnectFromCallInfoCode(""), "");
}

// The write-back:

class CallInfoWriterTest : public testing::DropFileTest {};

struct ConnectCase {
  const char* line2;
  const char* line28;
  const char* written;
};

TEST_F(CallInfoWriterTest, ConnectionGoesBackAsItsCode) {
  const ConnectCase cases[] = {
      {"3", "REMOTE", "3"},
      {"9600", "REMOTE", "3"},   // the text of a code becomes the code
      {"7", "REMOTE", "7"},
      {"14400", "REMOTE", "14400"},
      {"3", "LOCAL", "5"},       // a local caller by line 28
  };
  const std::vector<std::string> full = DropFileFixtureLines("callinfo", "full.BBS");
  ASSERT_EQ(full.size(), 36u);
  for (const ConnectCase& c : cases) {
    SCOPED_TRACE(c.line2);
    std::vector<std::string> lines = full;
    lines[1] = c.line2;
    lines[27] = c.line28;
    ReadLines(ReadCallInfo, "CALLINFO.BBS", lines);
    WriteCallInfo(info(), session_.clock());
    const std::vector<std::string> written = WrittenLines("CALLINFO.BBS");
    ASSERT_EQ(written.size(), 36u);
    EXPECT_EQ(written[1], c.written);
    EXPECT_EQ(written[27], c.line28);
  }
}

}  // namespace
}  // namespace tovrak
