#include "dropfiles/pcboard_dat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dropfiles/pcboard_sys.h"
#include "dropfiles/users_sys.h"
#include "platform/fault.h"
#include "testing/fixtures.h"
#include "testing/pcboard_samples.h"

namespace tovrak {
namespace {

using testing::ExpectFault;
using testing::ScopedEnv;

constexpr DropFileKind kPcb = DropFileKind::kPcboardSys;
constexpr DropFileKind kUsers = DropFileKind::kUsersSys;

class PcboardDatTest : public testing::PcboardTest {
 protected:
  // Reads PCBOARD.DAT as the reader of `type` would, for the drop file PCB/`name`.
  void ReadDat(DropFileKind type, const std::string& name) {
    // Starts from an empty record, so the path is worked out from just the kind and the drop-file
    // path.
    info() = CallerInfo{};
    info().dropFileKind = type;
    info().dropFilePath = PathTo(name);
    ReadPcboardDat(info());
  }
};

// The lower-case drop file keeps its lower-case stem and gets an upper-case "DAT". USERS.SYS is
// replaced whole by "PCBOARD.DAT". A null or empty PCBDAT gives the path beside the drop file.
TEST_F(PcboardDatTest, FoundBesideTheDropFileUnlessPcbdatNamesIt) {
  const struct {
    const char* pcbdat;
    DropFileKind type;
    const char* dropFile;
    const char* path;
  } cases[] = {
      {nullptr, kPcb, "/bbs/PCBOARD.SYS", "/bbs/PCBOARD.DAT"},
      {nullptr, kPcb, "/bbs/pcboard.sys", "/bbs/pcboard.DAT"},
      {nullptr, kUsers, "/bbs/USERS.SYS", "/bbs/PCBOARD.DAT"},
      {nullptr, kUsers, "C:\\PCB\\USERS.SYS", "C:\\PCB\\PCBOARD.DAT"},
      {"", kPcb, "/bbs/PCBOARD.SYS", "/bbs/PCBOARD.DAT"},
      {"/etc/pcb/PCBOARD.DAT", kPcb, "/bbs/PCBOARD.SYS", "/etc/pcb/PCBOARD.DAT"},
      {"/etc/pcb/PCBOARD.DAT", kUsers, "/bbs/USERS.SYS", "/etc/pcb/PCBOARD.DAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dropFile);
    const ScopedEnv pcbdat("PCBDAT", c.pcbdat);
    CallerInfo in;
    in.dropFileKind = c.type;
    in.dropFilePath = c.dropFile;
    // PcboardDatPath only builds the path. No file has to exist for these cases.
    EXPECT_EQ(PcboardDatPath(in), c.path);
  }
}

TEST_F(PcboardDatTest, UserFileAndRecordLockingLines) {
  const struct {
    std::string line29;
    std::string line90;
    std::string userFile;
    bool locking;
  } cases[] = {
      {"C:\\PCB\\MAIN\\USERS", "-1", "C:\\PCB\\MAIN\\USERS", true},
      {"  /srv/pcb/USERS  ", "0", "/srv/pcb/USERS", false},
      {"USERS", " -1 ", "USERS", true},
      {"", "-1.0", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line29);
    SetDatLine(29, c.line29);
    SetDatLine(90, c.line90);
    ReadDat(kPcb, "PCBOARD.SYS");
    EXPECT_EQ(info().pcbUserFilePath, c.userFile);
    EXPECT_EQ(info().recordLockingOn, c.locking);
  }
}

TEST_F(PcboardDatTest, NeedsAtLeast119Lines) {
  std::vector<std::string> lines = testing::CrLfLines(Bytes("PCBOARD.DAT"));
  lines.resize(119);
  dir_.WriteLines("PCB/PCBOARD.DAT", lines);
  ReadDat(kPcb, "PCBOARD.SYS");
  EXPECT_TRUE(info().recordLockingOn);
  // One line fewer is a past-end fault, reported at the place of whichever reader kind is set.
  lines.resize(118);
  dir_.WriteLines("PCB/PCBOARD.DAT", lines);
  // Each reader's faults carry its place:
  ExpectFault([this] { ReadDat(kPcb, "PCBOARD.SYS"); }, platform::kFaultInputPastEnd, kPcbSysCheckLine);
  ExpectFault([this] { ReadDat(kUsers, "USERS.SYS"); }, platform::kFaultInputPastEnd, kUsersSysCheckLine);
  // An empty file counts as too short, not as missing.
  Write("PCBOARD.DAT", "");
  ExpectFault([this] { ReadDat(kPcb, "PCBOARD.SYS"); }, platform::kFaultInputPastEnd, kPcbSysCheckLine);
  Remove("PCBOARD.DAT");
  ExpectFault([this] { ReadDat(kPcb, "PCBOARD.SYS"); }, platform::kFaultFileNotFound, kPcbSysCheckLine);
}

TEST_F(PcboardDatTest, VeryLongAndBinaryLines) {
  SetDatLine(28, std::string(100000, 'x'));
  ReadDat(kPcb, "PCBOARD.SYS");
  EXPECT_EQ(info().pcbUserFilePath, "C:\\PCB\\MAIN\\USERS");
  // Binary bytes with fewer than 119 line ends:
  Write("PCBOARD.DAT", testing::GarbageDropFile());
  ExpectFault([this] { ReadDat(kPcb, "PCBOARD.SYS"); }, platform::kFaultInputPastEnd, kPcbSysCheckLine);
}

// PCBDAT names the file for both readers, wherever the drop file lies.
TEST_F(PcboardDatTest, PcbdatServesBothReaders) {
  // The file is written in lower case while PCBDAT names it in upper case, and the reads still
  // succeed.
  dir_.Write("config/pcboard.dat", Bytes("PCBOARD.DAT"));
  // With the copy beside the drop file gone, a successful read can only have come through PCBDAT.
  Remove("PCBOARD.DAT");
  const std::string configured = dir_.PathTo("config/PCBOARD.DAT");
  for (DropFileReader reader : {ReadPcboardSys, ReadUsersSys}) {
    {
      const ScopedEnv pcbdat("PCBDAT", configured.c_str());
      Read(reader, reader == ReadPcboardSys ? "PCBOARD.SYS" : "USERS.SYS");
      EXPECT_EQ(info().pcbUserFilePath, "C:\\PCB\\MAIN\\USERS");
      // The city comes from the user record that each reader reaches, so it differs between the
      // two readers.
      EXPECT_EQ(info().city, reader == ReadPcboardSys ? "SPRINGFIELD, IL" : "SHELBYVILLE, IL");
    }
    // Outside the inner scope PCBDAT no longer names the file, and the copy beside the drop file
    // is gone, so the read throws.
    EXPECT_THROW(Read(reader, reader == ReadPcboardSys ? "PCBOARD.SYS" : "USERS.SYS"), platform::Fault);
  }
}

}  // namespace
}  // namespace tovrak
