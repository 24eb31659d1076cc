/*
 * Tests WriteUsersSys after ReadUsersSys of sample files. The cases are: one value changed and
 * checked at its offset, the clock's hour and minute, the alias written only into a long header,
 * header values passed on to the user file record, and two faults. One fault leaves the earlier
 * files written; the other, with no header read, writes nothing at all.
 */
#include "dropfiles/users_sys_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dropfiles/users_sys.h"
#include "platform/fault.h"
#include "testing/pcboard_samples.h"

namespace tovrak {
namespace {

using testing::ExpectFault;
using testing::PcboardSample;

class UsersSysWriterTest : public testing::PcboardTest {
 protected:
  // Writes the chosen sample before each read, so every case and loop pass starts from unchanged
  // files.
  void ReadUsers(const std::string& sample = "USERS_1400.SYS") {
    Write("USERS.SYS", PcboardSample(sample));
    Read(ReadUsersSys, "USERS.SYS");
  }
  static std::string Expected(const std::string& name) { return PcboardSample("expected_users_sys/" + name); }
  void ChangeAsARun() { testing::RunAsUsersSysSamplesExpect(info()); }
};

struct FieldCase {
  const char* name;
  std::function<void(CallerInfo&)> change;
  size_t offset;
  std::string bytes;
};

TEST_F(UsersSysWriterTest, ChangedFields) {
  // Expected bytes are little-endian. 70000 keeps its low 16 bits, 0x1170, giving 70 11. A long of
  // -2 gives four bytes FE FF FF FF.
  const FieldCase cases[] = {
      // The sysop's time adjustment is added to the carried word:
      {"5 taken", [](CallerInfo& in) { in.sysopTimeAdjust = 5; }, 220, std::string("\x05\0", 2)},
      {"3 given back to 10", [](CallerInfo& in) {
         // Adjustment -3 on a carried 10 writes 7.
         in.sysopTimeAdjust = -3;
         in.carriedNumber[220] = 10;
       }, 220, std::string("\x07\0", 2)},
      {"low 16 bits", [](CallerInfo& in) {
         // 32767 + 1 wraps in 16 bits to 0x8000, written as 00 80.
         in.sysopTimeAdjust = 1;
         in.carriedNumber[220] = 32767;
       }, 220, std::string("\x00\x80", 2)},
      // The expiration day number of the user file's date:
      {"expiration", [](CallerInfo& in) { in.carriedText[185] = "000102"; }, 222, std::string("\x02\0", 2)},
      // Single bytes are clamped to 0..255:
      {"page length 300", [](CallerInfo& in) { in.carriedNumber[149] = 300; }, 149, "\xff"},
      {"byte 236 below 0", [](CallerInfo& in) { in.carriedNumber[236] = -1; }, 236, std::string(1, '\0')},
      // Words and longs:
      {"security", [](CallerInfo& in) { in.securityLevel = 70000; }, 145, "\x70\x11"},
      {"carried long", [](CallerInfo& in) { in.carriedNumber[254] = -2; }, 254, "\xfe\xff\xff\xff"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReadUsers();
    c.change(info());
    WriteUsersSys(info(), door_.clock());
    EXPECT_EQ(Bytes("USERS.SYS").substr(c.offset, c.bytes.size()), c.bytes);
  }
}

TEST_F(UsersSysWriterTest, TimeOfTheWriteBack) {
  ReadUsers();
  // Only 09 and 07 are used; the 30 seconds never reach the record.
  door_.clock().SetWallTime({2026, 3, 14, 9, 7, 30});
  WriteUsersSys(info(), door_.clock());
  EXPECT_EQ(Bytes("USERS.SYS").substr(134, 6), "09:07 ");
}

TEST_F(UsersSysWriterTest, AliasOnlyInTheLongRecord) {
  ReadUsers("USERS_1500.SYS");
  info().alias = "An alias of more than twenty-six letters";
  WriteUsersSys(info(), door_.clock());
  // 40 letters are cut to the 26 that fit at offsets 259 to 284.
  EXPECT_EQ(Bytes("USERS.SYS").substr(259), "An alias of more than twen");
  ReadUsers("USERS_1400.SYS");
  info().alias = "Johnny";
  WriteUsersSys(info(), door_.clock());
  // The short header keeps its 258 bytes; the alias is not written.
  EXPECT_EQ(Bytes("USERS.SYS").size(), 258u);
}

// The byte at 140 goes to the user file's offset 98 as read ("Y" for 1).
TEST_F(UsersSysWriterTest, UsersSysValuesReachTheUserFile) {
  Write("USERS.SYS", PcboardSample("USERS_1400.SYS"));
  // Patched before the read, so the user file record gets these values through the read and the
  // write-back.
  Patch("USERS.SYS", 140, "\x01");
  Patch("USERS.SYS", 149, "\x42");
  Read(ReadUsersSys, "USERS.SYS");
  WriteUsersSys(info(), door_.clock());
  EXPECT_EQ(Bytes("MAIN/USERS").substr(400 + 98, 1), "Y");
  EXPECT_EQ(Bytes("MAIN/USERS").substr(400 + 110, 1), "\x42");
}

TEST_F(UsersSysWriterTest, UsersSysShrunkBeforeTheWriteBack) {
  ReadUsers();
  ChangeAsARun();
  Resize("USERS.SYS", 100);
  // The image still holds 258 bytes, so writing goes ahead; record 1 no longer fits the 100-byte
  // file and faults, after the user record and PCBOARD.SYS are already written.
  ExpectFault([this] { WriteUsersSys(info(), door_.clock()); }, platform::kFaultBadRecordNumber, 0);
  EXPECT_EQ(Bytes("USERS.SYS").size(), 100u);
  // The files written before it stay written:
  EXPECT_EQ(Bytes("MAIN/USERS"), Expected("USERS"));
  EXPECT_EQ(Bytes("PCBOARD.SYS"), Expected("PCBOARD.SYS"));
}

TEST_F(UsersSysWriterTest, NothingReadWritesNothing) {
  // Everything but usersSysImage looks read, so only the length check stops the write, before any
  // file changes.
  info().dropFileKind = DropFileKind::kUsersSys;
  info().dropFilePath = PathTo("USERS.SYS");
  info().pcbUserFilePath = PathTo("MAIN/USERS");
  info().userRecordNumber = 2;
  info().pcbUserImage.assign(400, 'u');
  info().pcbSysImage.assign(128, 's');
  EXPECT_THROW(WriteUsersSys(info(), door_.clock()), platform::Fault);
  EXPECT_EQ(Bytes("MAIN/USERS"), PcboardSample("USERS"));
  EXPECT_EQ(Bytes("PCBOARD.SYS"), PcboardSample("PCBOARD.SYS"));
}

}  // namespace
}  // namespace tovrak
