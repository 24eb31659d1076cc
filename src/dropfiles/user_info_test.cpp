/*
 * Tests start-up's two reads on one CallerInfo: a sample DOOR.SYS first, then the USERINFO.DAT
 * beside it from the same fixture. They check which values the second read replaces, which
 * DOOR.SYS values survive, and that the carried maps end up holding USERINFO.DAT's lines alone.
 * They also cover a short file that lacks most lines. The writer tests read, change a field and
 * write back, then compare the rewritten file with an expected sample and check that DOOR.SYS is
 * left byte for byte as it was.
 */
#include "dropfiles/user_info.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "dropfiles/door_sys.h"
#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

using testing::DropFileFixture;

// Start-up reads the DOOR.SYS beside USERINFO.DAT first, then USERINFO.DAT.
class UserInfoTest : public testing::DropFileTest {
 protected:
  void SetUp() override {
    dir_.Write("DOOR.SYS", DropFileFixture("userinfo", "DOOR.SYS"));
    dir_.Write("USERINFO.DAT", DropFileFixture("userinfo", "USERINFO.DAT"));
  }
  // Follows start-up order: DOOR.SYS is read first, then dropFilePath is pointed at USERINFO.DAT
  // so the second reader finds that file.
  void ReadBoth() {
    Read(ReadDoorSys, "DOOR.SYS");
    info().dropFilePath = dir_.PathTo("USERINFO.DAT");
    ReadUserInfo(info(), session_.clock());
  }
};

TEST_F(UserInfoTest, ItsValuesReplaceThoseOfDoorSys) {
  Read(ReadDoorSys, "DOOR.SYS");
  ASSERT_EQ(info().userName, "Alice Smith");
  ASSERT_EQ(info().carriedText.count(50), 1u);
  info().dropFilePath = dir_.PathTo("USERINFO.DAT");
  ReadUserInfo(info(), session_.clock());
  const CallerInfo& in = info();
  EXPECT_EQ(in.dropFileKind, DropFileKind::kUserInfo);
  EXPECT_EQ(in.carriedLineCount, 19);
  // From USERINFO.DAT:
  EXPECT_EQ(in.userName, "ALICE SMITH");
  EXPECT_EQ(in.connectText, "115200");
  EXPECT_TRUE(in.errorCorrected);
  EXPECT_EQ(in.callTimeText, "09:41");
  EXPECT_EQ(in.callTimeMinute, 9 * 60 + 41);
  EXPECT_EQ(in.minutesGranted, 90);
  EXPECT_EQ(in.alias, "Ali");
  // From DOOR.SYS, which USERINFO.DAT does not give:
  EXPECT_EQ(in.city, "Portland, OR");
  EXPECT_EQ(in.securityLevel, 50);
  EXPECT_EQ(in.comPort, 1);
  // Carried: USERINFO.DAT's lines alone.
  EXPECT_EQ(in.carriedText.count(50), 0u);
  EXPECT_EQ(in.carriedText.at(6), "09:41:07");
  EXPECT_EQ(in.carriedText.at(19), "end");
  EXPECT_EQ(in.carriedNumber.at(10), 12);
  EXPECT_EQ(in.carriedNumber.at(13), 7);
  EXPECT_EQ(in.carriedNumber.at(18), 4096);
  EXPECT_EQ(in.carriedNumber.count(52), 0u);
}

TEST_F(UserInfoTest, ShortFileEmptiesWhatItWouldGive) {
  dir_.WriteLines("USERINFO.DAT", {"ALICE SMITH", "115200", "ANSI", "25", "N"});
  ReadBoth();
  EXPECT_EQ(info().carriedLineCount, 5);
  EXPECT_FALSE(info().errorCorrected);
  EXPECT_EQ(info().callTimeText, "");
  EXPECT_EQ(info().minutesGranted, 0);
  EXPECT_EQ(info().alias, "");
  EXPECT_EQ(info().carriedText.at(19), "");
}

// The write-back:

class UserInfoWriterTest : public testing::DropFileTest {};

// USERINFO.DAT goes back with the minutes left and its lines in their
// normal form; the DOOR.SYS read before it is left as it was.
TEST_F(UserInfoWriterTest, SampleWrittenBackAfterARunAndDoorSysLeftAlone) {
  const std::string doorSys = DropFileFixture("userinfo", "DOOR.SYS");
  dir_.Write("DOOR.SYS", doorSys);
  dir_.Write("USERINFO.DAT", DropFileFixture("userinfo", "USERINFO.DAT"));
  Read(ReadDoorSys, "DOOR.SYS");
  info().dropFilePath = dir_.PathTo("USERINFO.DAT");
  ReadUserInfo(info(), session_.clock());
  info().minutesRemaining = 80;
  WriteUserInfo(info(), session_.clock());
  EXPECT_EQ(dir_.Read("USERINFO.DAT"), DropFileFixture("userinfo", "USERINFO.expected"));
  EXPECT_EQ(dir_.Read("DOOR.SYS"), doorSys);
}

TEST_F(UserInfoWriterTest, ErrorCorrectionGoesBackAsYOrN) {
  for (const auto& [value, written] : {std::pair<bool, const char*>{true, "Y"}, {false, "N"}}) {
    ReadBytes(ReadUserInfo, "USERINFO.DAT", DropFileFixture("userinfo", "USERINFO.DAT"));
    info().errorCorrected = value;
    WriteUserInfo(info(), session_.clock());
    EXPECT_EQ(WrittenLines("USERINFO.DAT").at(4), written) << value;
  }
}

}  // namespace
}  // namespace tovrak
