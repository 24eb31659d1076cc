// Every drop-file format's samples read, changed as a run would change them,
// written back and compared byte for byte with the files the BBS should get.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dropfiles/drop_file_select.h"
#include "testing/fixtures.h"
#include "testing/pcboard_samples.h"

namespace tovrak {
namespace {

using testing::DropFileFixture;

struct Format {
  const char* samples;  // the folder of its samples under tests/fixtures
  DropFileKind kind;
};

constexpr Format kDoorSys{"doorsys", DropFileKind::kDoorSys};
constexpr Format kDorInfo{"dorinfo", DropFileKind::kDorInfo};
constexpr Format kCallInfo{"callinfo", DropFileKind::kCallInfo};
constexpr Format kSfDoors{"sfdoors", DropFileKind::kSfDoors};
constexpr Format kTriBbs{"tribbs", DropFileKind::kTriBbs};
constexpr Format kPcboardSys{"pcboard", DropFileKind::kPcboardSys};
constexpr Format kUsersSys{"pcboard", DropFileKind::kUsersSys};

struct RoundTrip {
  Format format;
  const char* fixture;
  const char* file;        // where the BBS put it
  const char* configured;  // how the configuration names it ("": as `file`)
  std::function<void(CallerInfo&)> run;
  const char* expected;
  // Other files the write-back changes: where they are, and their expected sample.
  std::vector<std::pair<const char*, const char*>> alsoExpected = {};
};

void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.format.samples << "/" << c.fixture; }

// The scratch directory also holds a PCBoard tree under PCB/, with the
// PCBOARD.DAT and user file the PCBoard formats read and write.
class DropFileRoundTripTest : public testing::PcboardTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(DropFileRoundTripTest, SampleWrittenBackAfterARun) {
  const RoundTrip& c = GetParam();
  const DropFileFormat& format = *FormatOf(c.format.kind);
  dir_.Write(c.file, DropFileFixture(c.format.samples, c.fixture));
  info() = CallerInfo{};
  info().dropFilePath = dir_.PathTo(*c.configured == '\0' ? c.file : c.configured);
  ASSERT_EQ(format.read(info(), session_.clock()), DropFileRead::kRead);
  c.run(info());
  format.write(info(), session_.clock());
  EXPECT_EQ(dir_.Read(c.file), DropFileFixture(c.format.samples, c.expected));
  for (const auto& [file, expected] : c.alsoExpected) {
    EXPECT_EQ(dir_.Read(file), DropFileFixture(c.format.samples, expected)) << file;
  }
}

const RoundTrip kRoundTrips[] = {
    {kDoorSys, "lines52.SYS", "DOOR.SYS", "DOOR.SYS",
     [](CallerInfo& in) {
       in.minutesRemaining = 35;
       in.printerOn = true;
     },
     "lines52.expected"},
    {kDoorSys, "lines33.SYS", "DOOR.SYS", "DOOR.SYS",
     [](CallerInfo& in) {
       in.minutesRemaining = 50;
       in.localScreenOn = false;
     },
     "lines33.expected"},
    {kDoorSys, "lines32.SYS", "DOOR.SYS", "DOOR.SYS",
     [](CallerInfo& in) {
       in.minutesRemaining = 1430;
       in.pageBellOn = true;
     },
     "lines32.expected"},
    {kDoorSys, "lines31.SYS", "DOOR.SYS", "DOOR.SYS",
     [](CallerInfo& in) {
       in.minutesRemaining = 0;
       in.callerAlarmOn = false;
     },
     "lines31.expected"},
    {kDoorSys, "telnet_host.SYS", "Node1/door.sys", "Node1/DOOR.SYS",
     [](CallerInfo& in) {
       in.minutesRemaining = 80;
       in.callerAlarmOn = false;
     },
     "telnet_host.expected"},
    // Blanks around the BBS name go; the numbers keep a leading blank.
    {kDorInfo, "DORINFO1.DEF", "DORINFO1.DEF", "", [](CallerInfo& in) { in.minutesRemaining = 30; },
     "DORINFO1.expected"},
    // The frame characters of the BBS name go back byte for byte; COM1 stays.
    {kDorInfo, "real_host.DEF", "DORINFO1.DEF", "", [](CallerInfo& in) { in.minutesRemaining = 85; },
     "real_host.expected"},
    // COM0 stays COM0 and the caller has no time left.
    {kDorInfo, "com0.DEF", "DORINFO1.DEF", "", [](CallerInfo& in) { in.minutesRemaining = 0; }, "com0.expected"},
    {kCallInfo, "full.BBS", "CALLINFO.BBS", "",
     [](CallerInfo& in) {
       in.minutesRemaining = 35;
       in.minutesOnCall = 20;
       in.securityLevel = 120;
     },
     "full.expected"},
    // 30 lines in, all 36 out: 31 to 34 and 36 empty, 35 the node.
    {kCallInfo, "lines30.BBS", "CALLINFO.BBS", "", [](CallerInfo& in) { in.minutesRemaining = 59; },
     "lines30.expected"},
    {kSfDoors, "full.DAT", "SFDOORS.DAT", "",
     [](CallerInfo& in) {
       in.minutesRemaining = 35;
       in.securityLevel = 120;
     },
     "full.expected"},
    // 32 lines stay 32; the console's connection goes back as "0".
    {kSfDoors, "local.DAT", "SFDOORS.DAT", "", [](CallerInfo& in) { in.minutesRemaining = 998; }, "local.expected"},
    {kTriBbs, "TRIBBS.SYS", "TRIBBS.SYS", "", [](CallerInfo& in) { in.minutesRemaining = 35; }, "TRIBBS.expected"},
    // The console's "0" goes back as "0"; the door switched ANSI on.
    {kTriBbs, "local.SYS", "TRIBBS.SYS", "",
     [](CallerInfo& in) {
       in.minutesRemaining = 990;
       in.ansiOn = true;
     },
     "local.expected"},
    {kPcboardSys, "PCBOARD.SYS", "PCB/PCBOARD.SYS", "", testing::RunAsPcboardSysSamplesExpect,
     "expected_pcboard_sys/PCBOARD.SYS", {{"PCB/MAIN/USERS", "expected_pcboard_sys/USERS"}}},
    // PCBOARD.SYS without its offset 80, the user file with the USERS.SYS values:
    {kUsersSys, "USERS_1400.SYS", "PCB/USERS.SYS", "", testing::RunAsUsersSysSamplesExpect,
     "expected_users_sys/USERS_1400.SYS",
     {{"PCB/PCBOARD.SYS", "expected_users_sys/PCBOARD.SYS"}, {"PCB/MAIN/USERS", "expected_users_sys/USERS"}}},
    {kUsersSys, "USERS_1500.SYS", "PCB/USERS.SYS", "", testing::RunAsUsersSysSamplesExpect,
     "expected_users_sys/USERS_1500.SYS",
     {{"PCB/PCBOARD.SYS", "expected_users_sys/PCBOARD.SYS"}, {"PCB/MAIN/USERS", "expected_users_sys/USERS"}}},
};

std::string CaseName(const ::testing::TestParamInfo<RoundTrip>& info) {
  std::string name = std::string(info.param.format.samples) + "_" + info.param.fixture;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Samples, DropFileRoundTripTest, ::testing::ValuesIn(kRoundTrips), CaseName);

}  // namespace
}  // namespace tovrak
