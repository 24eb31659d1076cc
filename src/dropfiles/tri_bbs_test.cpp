#include "dropfiles/tri_bbs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

using testing::DropFileFixture;
using testing::DropFileFixtureLines;

// The configuration named a sysop; TRIBBS.SYS names its own.
class TriBbsTest : public testing::DropFileTest {
 protected:
  void ReadTriBbsLines(const std::vector<std::string>& lines) {
    dir_.WriteLines("TRIBBS.SYS", lines);
    ReadWithConfiguredSysop();
  }
  void ReadWithConfiguredSysop() {
    // Resetting drops whatever the previous case read, so a loop of cases does not leak fields
    // from one case into the next.
    info() = CallerInfo{};
    info().sysopFirstName = "Config";
    info().sysopLastName = "Sysop";
    info().sysopName = "Config Sysop";
    info().dropFilePath = dir_.PathTo("TRIBBS.SYS");
    ReadTriBbs(info(), session_.clock());
  }
};

TEST_F(TriBbsTest, FullFileReadWithItsBlanks) {
  dir_.Write("TRIBBS.SYS", DropFileFixture("tribbs", "TRIBBS.SYS"));
  ReadWithConfiguredSysop();
  const CallerInfo& in = info();
  EXPECT_EQ(in.dropFileKind, DropFileKind::kTriBbs);
  EXPECT_EQ(in.carriedLineCount, 18);
  // Caller:
  EXPECT_EQ(in.userRecordNumber, 57);
  EXPECT_FALSE(in.isSysop);
  EXPECT_EQ(in.userName, "JOHN DOE");
  EXPECT_EQ(in.firstName, "JOHN");
  EXPECT_EQ(in.password, "SECRET");
  EXPECT_EQ(in.securityLevel, 110);
  EXPECT_EQ(in.homePhone, "555-123-4567");
  // The trailing blanks stay because the file is read without trimming.
  EXPECT_EQ(in.city, "Springfield, IL   ");  // lines are not trimmed
  // Connection and screen:
  EXPECT_TRUE(in.ansiOn);
  EXPECT_EQ(in.nodeNumber, 3);
  EXPECT_EQ(in.comPort, 2);
  EXPECT_EQ(in.connectText, "38400");
  EXPECT_EQ(in.portRateText, "115200");
  EXPECT_TRUE(in.errorCorrected);
  EXPECT_TRUE(in.localScreenOn);
  // The sysop of the file, blanks removed:
  EXPECT_EQ(in.sysopName, "Jane Sysop");
  EXPECT_EQ(in.sysopFirstName, "Jane");
  EXPECT_EQ(in.sysopLastName, "Sysop");
  // What the format does not give:
  EXPECT_EQ(in.minutesGranted, 45);
  EXPECT_EQ(in.timesOn, 1);
  EXPECT_EQ(in.lastCallDate, "01-01-80");
  // This comes from the door's clock, since the format gives no call time.
  EXPECT_EQ(in.callTimeText, "13:05");
  // Carried; line 5 alone loses its blanks:
  EXPECT_EQ(in.carriedText.at(5), "Y");
  EXPECT_EQ(in.carriedText.at(17), "The TriBBS Board");
}

TEST_F(TriBbsTest, ZeroConnectionIsTheConsole) {
  dir_.Write("TRIBBS.SYS", DropFileFixture("tribbs", "local.SYS"));
  ReadWithConfiguredSysop();
  EXPECT_EQ(info().connectText, "LOCAL");
  EXPECT_EQ(info().portRateText, "LOCAL");
  EXPECT_TRUE(info().isSysop);
  EXPECT_FALSE(info().ansiOn);
  // With no blank, firstName keeps the empty value of the reset CallerInfo.
  EXPECT_EQ(info().firstName, "");  // a name without a blank
}

TEST_F(TriBbsTest, SingleLines) {
  // " 0" is not exactly "0", so it stays as the connect text, and "y" fails the exact "Y" check. A
  // leading blank puts the split at 0 and gives an empty first name. A one-word sysop keeps the
  // configured first and last names.
  const testing::LineCase cases[] = {
      {"zero with a blank", 13, " 0", [](const CallerInfo& in) { EXPECT_EQ(in.connectText, " 0"); }},
      {"zero rate", 14, "0", [](const CallerInfo& in) { EXPECT_EQ(in.portRateText, "38400"); }},
      {"ansi with blanks", 6, " Y ", [](const CallerInfo& in) { EXPECT_TRUE(in.ansiOn); }},
      {"ansi lower case", 6, "y", [](const CallerInfo& in) { EXPECT_FALSE(in.ansiOn); }},
      {"name with a leading blank", 2, " JOHN",
       [](const CallerInfo& in) {
         EXPECT_EQ(in.userName, " JOHN");
         EXPECT_EQ(in.firstName, "");
       }},
      {"one-word sysop", 18, "Jane",
       [](const CallerInfo& in) {
         EXPECT_EQ(in.sysopName, "Jane");
         EXPECT_EQ(in.sysopFirstName, "Config");
         EXPECT_EQ(in.sysopLastName, "Sysop");
       }},
      {"record 1", 1, "1", [](const CallerInfo& in) { EXPECT_TRUE(in.isSysop); }},
      {"control characters", 9, "Spring\tfield", [](const CallerInfo& in) { EXPECT_EQ(in.city, "Spring field"); }},
  };
  const std::vector<std::string> full = DropFileFixtureLines("tribbs", "TRIBBS.SYS");
  ASSERT_EQ(full.size(), 18u);
  for (const testing::LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = full;
    // Line numbers count from 1, the vector from 0.
    lines[static_cast<size_t>(c.line - 1)] = c.text;
    ReadTriBbsLines(lines);
    c.check(info());
  }
}

// The write-back:

class TriBbsWriterTest : public testing::DropFileTest {};

struct ConnectCase {
  const char* line13;
  const char* line14;
  const char* written13;
  const char* written14;
};

// A connect or rate of "LOCAL" goes back as "0", however it was read. A zero rate was replaced by
// the connect text when read, so it goes back as that rate, not as "0".
TEST_F(TriBbsWriterTest, ConsoleConnectionGoesBackAsZero) {
  const ConnectCase cases[] = {
      {"0", "0", "0", "0"},
      {"LOCAL", "LOCAL", "0", "0"},
      {"38400", "0", "38400", "38400"},  // a zero rate stood for the connection
      {"38400", "115200", "38400", "115200"},
  };
  const std::vector<std::string> full = DropFileFixtureLines("tribbs", "TRIBBS.SYS");
  for (const ConnectCase& c : cases) {
    SCOPED_TRACE(std::string(c.line13) + "/" + c.line14);
    std::vector<std::string> lines = full;
    lines[12] = c.line13;
    lines[13] = c.line14;
    ReadLines(ReadTriBbs, "TRIBBS.SYS", lines);
    WriteTriBbs(info(), session_.clock());
    const std::vector<std::string> written = WrittenLines("TRIBBS.SYS");
    ASSERT_EQ(written.size(), 18u);
    EXPECT_EQ(written[12], c.written13);
    EXPECT_EQ(written[13], c.written14);
  }
}

}  // namespace
}  // namespace tovrak
