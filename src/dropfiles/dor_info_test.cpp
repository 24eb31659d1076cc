/*
 * Tests the DORINFOx.DEF reader and write-back. Each test copies a fixture, or a fixture with one
 * line replaced, into the fixture's temporary directory, runs ReadDorInfo on it and checks the
 * CallerInfo it filled. The write tests then change fields, call WriteDorInfo and compare the
 * written lines or bytes.
 */
#include "dropfiles/dor_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

namespace fs = std::filesystem;
using testing::DropFileFixture;
using testing::DropFileFixtureLines;

class DorInfoTest : public testing::DropFileTest {
 protected:
  void ReadSample(const std::string& name, const std::string& file = "DORINFO1.DEF") {
    ReadBytes(ReadDorInfo, file, DropFileFixture("dorinfo", name));
  }
};

TEST_F(DorInfoTest, FileWithLeadingBlanksFillsTheCallerRecord) {
  ReadSample("DORINFO1.DEF");
  const CallerInfo& in = info();
  EXPECT_EQ(in.dropFileKind, DropFileKind::kDorInfo);
  EXPECT_EQ(in.carriedLineCount, 12);
  EXPECT_EQ(in.carriedText.at(1), "Springfield BBS");
  EXPECT_EQ(in.carriedText.at(13), "");
  // Caller:
  EXPECT_EQ(in.firstName, "JOHN");
  EXPECT_EQ(in.lastName, "DOE");
  // userName is built as first name, one blank, last name.
  EXPECT_EQ(in.userName, "JOHN DOE");
  EXPECT_EQ(in.city, "Springfield, IL");
  EXPECT_EQ(in.securityLevel, 110);
  EXPECT_EQ(in.minutesGranted, 45);
  EXPECT_FALSE(in.isSysop);
  // Connection and screen:
  EXPECT_EQ(in.portText, "COM2");
  EXPECT_EQ(in.comPort, 2);
  EXPECT_FALSE(in.localMode);
  EXPECT_EQ(in.connectText, "38400");
  EXPECT_EQ(in.portRateText, "38400");
  EXPECT_EQ(in.nodeNumber, 1);
  EXPECT_EQ(in.graphicsModeText, "1");
  EXPECT_TRUE(in.colourOn);
  EXPECT_TRUE(in.localScreenOn);
  // What the format does not give:
  EXPECT_EQ(in.timesOn, 1);
  EXPECT_EQ(in.lastCallDate, "01-01-80");
  EXPECT_EQ(in.callTimeText, "13:05");  // the test clock
  // CallTimeMinute reads "13:05" as 13 * 60 + 5 = 785.
  EXPECT_EQ(in.callTimeMinute, 13 * 60 + 5);
}

TEST_F(DorInfoTest, RealHostFileWithFrameCharactersAndComOneForTelnet) {
  // The node comes from the path: "DORINFO4.DEF" is the last 12 characters, and its 8th character
  // is 4.
  ReadSample("real_host.DEF", "Node4/DORINFO4.DEF");
  const CallerInfo& in = info();
  // The BBS's name keeps its CP437 bytes.
  EXPECT_EQ(in.carriedText.at(1), "\xb0\xb1\xb2 Dark Realm BBS \xb2\xb1\xb0");
  EXPECT_EQ(in.carriedText.at(13), "-1");
  EXPECT_EQ(in.comPort, 1);
  EXPECT_FALSE(in.localMode);
  EXPECT_FALSE(in.isSysop);
  EXPECT_EQ(in.connectText, "115200");
  EXPECT_EQ(in.userName, "ALICE SMITH");
  EXPECT_EQ(in.nodeNumber, 4);
}

// COM0 says local, but the caller on the line is not made the sysop by it.
TEST_F(DorInfoTest, ComZeroIsLocalButNotTheSysop) {
  ReadSample("com0.DEF");
  const CallerInfo& in = info();
  EXPECT_EQ(in.comPort, 0);
  EXPECT_TRUE(in.localMode);
  EXPECT_FALSE(in.isSysop);
  EXPECT_EQ(in.nodeNumber, 1);
  // The port decides over line 5's "0 BAUD".
  EXPECT_EQ(in.connectText, "LOCAL");
  EXPECT_EQ(in.portRateText, "LOCAL");
}

TEST_F(DorInfoTest, LowerCaseFileNameIsFoundAndGivesItsNode) {
  dir_.Write("node2/dorinfo2.def", DropFileFixture("dorinfo", "DORINFO1.DEF"));
  // Both spellings must find the one lowercase file, and both give node 2 from the digit in the
  // path.
  for (const char* configured : {"node2/dorinfo2.def", "node2/DORINFO2.DEF"}) {
    SCOPED_TRACE(configured);
    Read(ReadDorInfo, "node2/dorinfo2.def", configured);
    EXPECT_EQ(info().userName, "JOHN DOE");
    EXPECT_EQ(info().nodeNumber, 2);
  }
}

// Each case replaces one 1-based line of the sample, reads it again and checks only the fields
// that line feeds.
TEST_F(DorInfoTest, SingleLines) {
  const testing::LineCase cases[] = {
      {"no colour", 10, "0", [](const CallerInfo& in) { EXPECT_FALSE(in.colourOn); }},
      {"rate alone", 5, "14400",
       [](const CallerInfo& in) {
         EXPECT_EQ(in.connectText, "14400");
         EXPECT_EQ(in.portRateText, "14400");
       }},
      {"port 15", 4, "COM15", [](const CallerInfo& in) { EXPECT_EQ(in.comPort, 15); }},
      {"port 16", 4, "COM16",
       [](const CallerInfo& in) {
         EXPECT_EQ(in.comPort, 0);
         EXPECT_FALSE(in.isSysop);
       }},
      {"negative level", 11, "-5", [](const CallerInfo& in) { EXPECT_EQ(in.securityLevel, -5); }},
      {"control characters", 7, "JO\tHN", [](const CallerInfo& in) { EXPECT_EQ(in.userName, "JO HN DOE"); }},
  };
  const std::vector<std::string> sample = DropFileFixtureLines("dorinfo", "DORINFO1.DEF");
  for (const testing::LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = sample;
    lines[static_cast<size_t>(c.line - 1)] = c.text;
    ReadLines(ReadDorInfo, "DORINFO1.DEF", lines);
    c.check(info());
  }
}

// Any value below 1 becomes node 1. That covers "0", a non-digit, a name shorter than 12
// characters and the empty path, whose tail is too short to hold the digit.
TEST(DorInfoNodeTest, TheDigitAfterDorinfoInTheName) {
  const std::pair<const char*, int> cases[] = {
      {"/bbs/DORINFO1.DEF", 1}, {"/bbs/node9/dorinfo9.def", 9}, {"C:\\WC\\DORINFO3.DEF", 3},
      {"/bbs/DORINFO0.DEF", 1}, {"/bbs/DORINFOA.DEF", 1},      {"DORINFO.DEF", 1},
      {"", 1},
  };
  for (const auto& [path, node] : cases) EXPECT_EQ(DorInfoNode(path), node) << path;
}

// The write-back:

class DorInfoWriterTest : public testing::DropFileTest {};

struct ChangeCase {
  const char* name;
  std::function<void(CallerInfo&)> change;
  size_t line;
  const char* written;
};

TEST_F(DorInfoWriterTest, ChangedValuesReachTheirLines) {
  const ChangeCase cases[] = {
      {"level raised", [](CallerInfo& in) { in.securityLevel = 255; }, 11, " 255"},
      {"level zero", [](CallerInfo& in) { in.securityLevel = 0; }, 11, " 0"},
      {"level negative", [](CallerInfo& in) { in.securityLevel = -5; }, 11, "-5"},
      {"local", [](CallerInfo& in) { in.localMode = true; }, 4, "COM0"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReadBytes(ReadDorInfo, "DORINFO1.DEF", DropFileFixture("dorinfo", "DORINFO1.DEF"));
    c.change(info());
    WriteDorInfo(info(), session_.clock());
    const std::vector<std::string> written = WrittenLines("DORINFO1.DEF");
    ASSERT_EQ(written.size(), 12u);
    EXPECT_EQ(written[c.line - 1], c.written);
  }
}

// The configured name differs in case from the file on disk, so a correct write-back must leave
// exactly one file, under its original lowercase name.
TEST_F(DorInfoWriterTest, LowerCaseFileIsReplacedNotJoinedByASecond) {
  dir_.Write("Node1/dorinfo1.def", DropFileFixture("dorinfo", "DORINFO1.DEF"));
  Read(ReadDorInfo, "Node1/dorinfo1.def", "Node1/DORINFO1.DEF");
  info().minutesRemaining = 30;
  WriteDorInfo(info(), session_.clock());
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_.PathTo("Node1"))) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"dorinfo1.def"});
  EXPECT_EQ(dir_.Read("Node1/dorinfo1.def"), DropFileFixture("dorinfo", "DORINFO1.expected"));
}

}  // namespace
}  // namespace tovrak
