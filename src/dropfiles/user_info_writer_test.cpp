#include "dropfiles/user_info_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "dropfiles/door_sys.h"
#include "dropfiles/user_info.h"
#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

using testing::DropFileFixture;

class UserInfoWriterTest : public testing::DropFileTest {};

// USERINFO.DAT goes back with the minutes left and its lines in their
// normal form; the DOOR.SYS read before it is left as it was.
TEST_F(UserInfoWriterTest, SampleWrittenBackAfterARunAndDoorSysLeftAlone) {
  const std::string doorSys = DropFileFixture("userinfo", "DOOR.SYS");
  dir_.Write("DOOR.SYS", doorSys);
  dir_.Write("USERINFO.DAT", DropFileFixture("userinfo", "USERINFO.DAT"));
  Read(ReadDoorSys, "DOOR.SYS");
  info().dropFilePath = dir_.PathTo("USERINFO.DAT");
  ReadUserInfo(info(), door_.clock());
  info().minutesRemaining = 80;
  WriteUserInfo(info(), door_.clock());
  EXPECT_EQ(dir_.Read("USERINFO.DAT"), DropFileFixture("userinfo", "USERINFO.expected"));
  EXPECT_EQ(dir_.Read("DOOR.SYS"), doorSys);
}

TEST_F(UserInfoWriterTest, ErrorCorrectionOnlyForTheReadersOne) {
  for (const auto& [value, written] : {std::pair<int16_t, const char*>{1, "Y"}, {0, "N"}, {-1, "N"}}) {
    ReadBytes(ReadUserInfo, "USERINFO.DAT", DropFileFixture("userinfo", "USERINFO.DAT"));
    info().errorCorrected = value;
    WriteUserInfo(info(), door_.clock());
    EXPECT_EQ(WrittenLines("USERINFO.DAT").at(4), written) << value;
  }
}

}  // namespace
}  // namespace tovrak
