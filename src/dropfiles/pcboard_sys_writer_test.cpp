/*
 * Checks the PCBoard writers byte for byte against sample files. The cases are a read, change and
 * write round trip, single fields at known offsets, damaged or missing user files, a missing
 * PCBOARD.SYS, a write with nothing read, and lower-case file names. Most tests read the samples,
 * change info(), call WritePcboardSys and compare the bytes on disk.
 */
#include "dropfiles/pcboard_sys_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dropfiles/pcboard_sys.h"
#include "platform/fault.h"
#include "testing/pcboard_samples.h"

namespace tovrak {
namespace {

using testing::ExpectFault;
using testing::PcboardSample;

// User records are 400 bytes and the caller is record 2, so that record begins right after the
// first 400 bytes.
constexpr size_t kCallerRecord = 400;  // where record 2 starts in the user file

class PcboardSysWriterTest : public testing::PcboardTest {
 protected:
  void ReadPcb() { Read(ReadPcboardSys, "PCBOARD.SYS"); }
  static std::string Expected(const std::string& name) { return PcboardSample("expected_pcboard_sys/" + name); }
  void ChangeAsARun() { testing::RunAsPcboardSysSamplesExpect(info()); }
};

// What the door wrote reads back to the same values, and writes the same bytes.
TEST_F(PcboardSysWriterTest, WriteBackIsItsOwnNormalForm) {
  ReadPcb();
  ChangeAsARun();
  // The first write starts from the sample values; the reread below must see exactly what it
  // stored.
  WritePcboardSys(info(), door_.clock());
  const CallerInfo first = info();
  ReadPcb();
  EXPECT_EQ(info().minutesGranted, 35);
  EXPECT_EQ(info().sysopNext, "X");
  EXPECT_EQ(info().securityLevel, 120);
  EXPECT_EQ(info().city, first.city);
  EXPECT_EQ(info().lastCallDate, first.lastCallDate);
  // Changing and writing again from the reread values must give the expected files, so a round
  // trip leaves the output unchanged.
  ChangeAsARun();
  WritePcboardSys(info(), door_.clock());
  EXPECT_EQ(Bytes("PCBOARD.SYS"), Expected("PCBOARD.SYS"));
  EXPECT_EQ(Bytes("MAIN/USERS"), Expected("USERS"));
}

// One field change: `change` edits info, and `bytes` is what must then lie at `offset` in `file`.
struct FieldCase {
  const char* name;
  std::function<void(CallerInfo&)> change;
  const char* file;
  size_t offset;
  std::string bytes;
};

TEST_F(PcboardSysWriterTest, ChangedFields) {
  // Worked values: 300 minutes is 0x012C, stored low byte first as 2C 01; 70000 uploads is
  // 0x11170, whose low 16 bits 0x1170 give 70 11; the date 12-31-99 becomes 991231.
  const FieldCase cases[] = {
      // Switches and marks:
      {"display on", [](CallerInfo& in) { in.localScreenOn = -1; }, "PCBOARD.SYS", 0, "-1"},
      {"display off", [](CallerInfo& in) { in.localScreenOn = 0; }, "PCBOARD.SYS", 0, " 0"},
      {"bell off", [](CallerInfo& in) { in.pageBellOn = 0; }, "PCBOARD.SYS", 4, " 0"},
      {"alarm on", [](CallerInfo& in) { in.callerAlarmOn = -1; }, "PCBOARD.SYS", 6, "-1"},
      {"nothing next", [](CallerInfo& in) { in.sysopNext = ""; }, "PCBOARD.SYS", 8, " "},
      {"N next", [](CallerInfo& in) { in.sysopNext = "N"; }, "PCBOARD.SYS", 8, "N"},
      {"no graphics text", [](CallerInfo& in) { in.graphicsModeText = ""; }, "PCBOARD.SYS", 11, " "},
      {"minutes left", [](CallerInfo& in) { in.minutesRemaining = 300; }, "PCBOARD.SYS", 109, "\x2c\x01"},
      {"carried word", [](CallerInfo& in) { in.carriedNumber[63] = -2048; }, "PCBOARD.SYS", 63, "\xfe\xff"},
      // Single bytes are clamped to 0..255:
      {"security 300", [](CallerInfo& in) { in.securityLevel = 300; }, "MAIN/USERS", kCallerRecord + 107, "\xff"},
      {"security -7", [](CallerInfo& in) { in.securityLevel = -7; }, "MAIN/USERS", kCallerRecord + 107,
       std::string(1, '\0')},
      {"page length 999", [](CallerInfo& in) { in.carriedNumber[110] = 999; }, "MAIN/USERS", kCallerRecord + 110,
       "\xff"},
      // Words keep their low 16 bits:
      {"uploads 70000", [](CallerInfo& in) { in.uploads = 70000; }, "MAIN/USERS", kCallerRecord + 111, "\x70\x11"},
      // Text is padded, or cut to its field:
      {"city", [](CallerInfo& in) { in.city = "A CITY WITH A NAME TOO LONG"; }, "MAIN/USERS", kCallerRecord + 25,
       "A CITY WITH A NAME TOO L"},
      {"date", [](CallerInfo& in) { in.lastCallDate = "12-31-99"; }, "MAIN/USERS", kCallerRecord + 87, "991231"},
      {"no date", [](CallerInfo& in) { in.lastCallDate = ""; }, "MAIN/USERS", kCallerRecord + 87, "      "},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are restored from the samples for every case, so each case sees only its own
    // change.
    Write("PCBOARD.SYS", PcboardSample("PCBOARD.SYS"));
    Write("MAIN/USERS", PcboardSample("USERS"));
    ReadPcb();
    c.change(info());
    WritePcboardSys(info(), door_.clock());
    // Only the changed field's bytes are compared, taken at its offset and for its width.
    EXPECT_EQ(Bytes(c.file).substr(c.offset, c.bytes.size()), c.bytes);
  }
}

// A user file that lost the caller's record, or is gone, is never made
// longer or made again, and PCBOARD.SYS is then left as the BBS wrote it.
TEST_F(PcboardSysWriterTest, UserFileShrunkOrGone) {
  // Resizing to 400 bytes keeps only record 1, and 500 keeps 100 bytes of record 2. Both must
  // fault with the size unchanged, and a removed file must not be made again.
  const struct {
    const char* name;
    std::function<void()> damage;
    int fault;
    const char* usersAfter;
  } cases[] = {
      {"one record left", [this] { Resize("MAIN/USERS", 400); }, platform::kFaultBadRecordNumber, "400 bytes"},
      {"record cut", [this] { Resize("MAIN/USERS", 500); }, platform::kFaultBadRecordNumber, "500 bytes"},
      {"gone", [this] { Remove("MAIN/USERS"); }, platform::kFaultFileNotFound, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("MAIN/USERS", PcboardSample("USERS"));
    ReadPcb();
    ChangeAsARun();
    c.damage();
    ExpectFault([this] { WritePcboardSys(info(), door_.clock()); }, c.fault, 0);
    const bool exists = std::filesystem::exists(PathTo("MAIN/USERS"));
    EXPECT_EQ(exists ? std::to_string(Bytes("MAIN/USERS").size()) + " bytes" : "none", c.usersAfter);
    // PCBOARD.SYS matches the sample because the user-file fault stops WritePcboardSys before it
    // is written.
    EXPECT_EQ(Bytes("PCBOARD.SYS"), PcboardSample("PCBOARD.SYS"));
  }
}

TEST_F(PcboardSysWriterTest, FaultAfterTheUserFileLeavesItWritten) {
  ReadPcb();
  ChangeAsARun();
  // Removing PCBOARD.SYS after the read makes the second write fail after the user file has been
  // written.
  Remove("PCBOARD.SYS");
  ExpectFault([this] { WritePcboardSys(info(), door_.clock()); }, platform::kFaultFileNotFound, 0);
  EXPECT_EQ(Bytes("MAIN/USERS"), Expected("USERS"));
  // The failed rewrite must not create PCBOARD.SYS.
  EXPECT_FALSE(std::filesystem::exists(PathTo("PCBOARD.SYS")));
}

// The paths are set but neither record image was read.
TEST_F(PcboardSysWriterTest, NothingReadWritesNothing) {
  info().dropFileKind = DropFileKind::kPcboardSys;
  info().dropFilePath = PathTo("PCBOARD.SYS");
  info().pcbUserFilePath = PathTo("MAIN/USERS");
  info().userRecordNumber = 2;
  // With both images empty, the user writer's size check throws first.
  EXPECT_THROW(WritePcboardSys(info(), door_.clock()), platform::Fault);
  // A 400-byte user image passes the user writer's check, so this throw comes from the empty
  // PCBOARD.SYS image.
  info().pcbUserImage.assign(400, 'u');
  EXPECT_THROW(WritePcboardSys(info(), door_.clock()), platform::Fault);
  EXPECT_EQ(Bytes("PCBOARD.SYS"), PcboardSample("PCBOARD.SYS"));
}

// The files the BBS named in lower case are the ones written; no second
// file appears beside them.
TEST_F(PcboardSysWriterTest, LowerCaseFilesAreWrittenInPlace) {
  // Removing the upper-case PCB tree leaves only the lower-case names to be found.
  std::filesystem::remove_all(dir_.PathTo("PCB"));
  dir_.Write("pcb/pcboard.sys", PcboardSample("PCBOARD.SYS"));
  dir_.Write("pcb/pcboard.dat", PcboardSample("PCBOARD.DAT"));
  dir_.Write("pcb/main/users", PcboardSample("USERS"));
  // The drop path is given in DOS form and upper case; reading and writing must reach the
  // lower-case files.
  info().dropFilePath = "C:\\PCB\\PCBOARD.SYS";
  ReadPcboardSys(info(), door_.clock());
  ChangeAsARun();
  WritePcboardSys(info(), door_.clock());
  EXPECT_EQ(dir_.Read("pcb/pcboard.sys"), Expected("PCBOARD.SYS"));
  EXPECT_EQ(dir_.Read("pcb/main/users"), Expected("USERS"));
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.PathTo("pcb"))) {
    files += entry.is_regular_file() ? 1 : 0;
  }
  // Three regular files means the writes went into the existing files and created no copy under
  // another name.
  EXPECT_EQ(files, 3u);
}

}  // namespace
}  // namespace tovrak
