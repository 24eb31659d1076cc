/*
 * Tests ReadUsersSys and WriteUsersSys against sample files: a version-1400 header, a version-1500
 * header, a PCBOARD.SYS and a user file whose second 400-byte record belongs to the caller. The
 * read tests check which fields come from each file and what single-byte patches give. They also
 * cover every too-short header length and the stop codes for a missing PCBOARD.SYS or an empty
 * connection. The write tests patch one value and compare the bytes at its offset. They also check
 * that a failed header write keeps the earlier files written, and that a header never read writes
 * nothing.
 */
#include "dropfiles/users_sys.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dropfiles/pcboard_fields.h"
#include "platform/fault.h"
#include "testing/pcboard_samples.h"
#include "testing/record_bytes.h"

namespace tovrak {
namespace {

using platform::kFaultBadRecordNumber;
using platform::kFaultFileNotFound;
using platform::kFaultInputPastEnd;
using testing::ExpectFault;
using testing::PcboardSample;

using testing::AsBytes;
using testing::Word;

class UsersSysTest : public testing::PcboardTest {
 protected:
  DropFileRead ReadUsers() { return Read(ReadUsersSys, "USERS.SYS"); }
  void UseSample(const std::string& sample) { Write("USERS.SYS", PcboardSample(sample)); }
};

TEST_F(UsersSysTest, Version1400FillsTheCallerRecord) {
  ReadUsers();
  const CallerInfo& in = info();
  EXPECT_EQ(in.dropFileKind, DropFileKind::kUsersSys);
  // From USERS.SYS, zero bytes and blanks removed:
  EXPECT_EQ(in.userName, "JOHN DOE");
  EXPECT_EQ(in.city, "SHELBYVILLE, IL");
  EXPECT_EQ(in.password, "SECRET");
  EXPECT_EQ(in.dataPhone, "555-765-4321");
  EXPECT_EQ(in.homePhone, "555-123-4567");
  EXPECT_EQ(in.securityLevel, 110);
  EXPECT_EQ(in.timesOn, 43);
  EXPECT_EQ(in.uploads, 13);
  EXPECT_EQ(in.downloads, 35);
  EXPECT_EQ(in.alias, "");
  // From PCBOARD.SYS:
  EXPECT_TRUE(in.localScreenOn);
  EXPECT_EQ(in.connectText, "28800");
  EXPECT_EQ(in.firstName, "JOHN");
  EXPECT_EQ(in.userRecordNumber, 2);
  EXPECT_EQ(in.minutesGranted, 45);
  EXPECT_EQ(in.callTimeText, "14:35");
  EXPECT_EQ(in.comPort, 2);
  // From the user file, only the date:
  EXPECT_EQ(in.lastCallDate, "03-01-26");
  EXPECT_EQ(in.pcbUserFilePath, "C:\\PCB\\MAIN\\USERS");
  // Carried from all three records (not PCBOARD.SYS 80 nor the user file's own flags):
  const std::map<int, std::string> text = {{12, "Y"},       {65, "E"},  {101, "260110"},       {185, "991231"},
                                           {134, "09:15 "}, {140, "N"}, {141, "Y"}, {158, "Plays chess"}};
  // The maps are compared whole, so any extra key fails the test, such as PCBOARD.SYS offset 80 or
  // one of the user file's own flags.
  EXPECT_EQ(in.carriedText, text);
  const std::map<int, int32_t> numbers = {{61, 7},        {63, 300 * 1024}, {149, 24},  {154, 123456},
                                          {220, 0},       {224, 77},        {226, -3},  {228, 1000000},
                                          {232, -2},      {236, 200},       {250, 99},  {254, 100000}};
  EXPECT_EQ(in.carriedNumber, numbers);
  EXPECT_EQ(in.usersSysImage, AsBytes(PcboardSample("USERS_1400.SYS")));
  EXPECT_EQ(in.pcbSysImage, AsBytes(PcboardSample("PCBOARD.SYS")));
  // With record number 2 and 400 bytes a record, the caller's record is bytes 400 to 799 of the
  // user file.
  EXPECT_EQ(in.pcbUserImage, AsBytes(PcboardSample("USERS").substr(400, 400)));
}

// The PCBOARD.SYS fields that only its own reader takes stay empty.
TEST_F(UsersSysTest, PcboardSysOnlyFieldsAreNotTaken) {
  // Both PCBOARD.SYS offsets are patched to show that the name and password still come from
  // USERS.SYS and that minutesOnCall is not taken.
  Patch("PCBOARD.SYS", 40, "OTHERPASS");
  Patch("PCBOARD.SYS", 84, "SOMEONE ELSE");
  ReadUsers();
  EXPECT_EQ(info().userName, "JOHN DOE");
  EXPECT_EQ(info().password, "SECRET");
  EXPECT_EQ(info().minutesOnCall, 0);
}

TEST_F(UsersSysTest, Version1500ReadsTheAlias) {
  UseSample("USERS_1500.SYS");
  ReadUsers();
  EXPECT_EQ(info().alias, "Johnny");
  EXPECT_EQ(info().usersSysImage, AsBytes(PcboardSample("USERS_1500.SYS")));
  // A mark of "0" means no alias:
  Patch("USERS.SYS", 258, "0");
  ReadUsers();
  EXPECT_EQ(info().alias, "");
  EXPECT_EQ(info().usersSysImage.size(), 285u);
}

TEST_F(UsersSysTest, SingleFields) {
  const struct {
    const char* name;
    size_t offset;
    std::string bytes;
    std::function<void(const CallerInfo&)> check;
  } cases[] = {
      {"name with zero bytes", 40, std::string("\0JOHN\0DOE\0", 10),
       [](const CallerInfo& in) { EXPECT_EQ(in.userName, "JOHN DOE"); }},
      {"name with escape", 40, "\x1b[2J", [](const CallerInfo& in) { EXPECT_EQ(in.userName, "[2J DOE"); }},
      {"flag byte 1", 140, "\x01", [](const CallerInfo& in) { EXPECT_EQ(in.carriedText.at(140), "Y"); }},
      {"flag byte Y", 140, "Y", [](const CallerInfo& in) { EXPECT_EQ(in.carriedText.at(140), "N"); }},
      {"security word", 145, Word(1000), [](const CallerInfo& in) { EXPECT_EQ(in.securityLevel, 1000); }},
      {"comment", 158, std::string("\0\0Hi", 4) + std::string(27, '\0'), [](const CallerInfo& in) {
         // Two zero bytes, "Hi" and 27 zero bytes fill the 31-byte field exactly; kCleanedText
         // leaves "Hi".
         EXPECT_EQ(in.carriedText.at(158), "Hi");
       }},
      // A version below 0 is below 1500:
      {"version -1", 0, Word(-1), [](const CallerInfo& in) { EXPECT_EQ(in.usersSysImage.size(), 258u); }},
  };
  // Each case restarts from the 1400 sample so patches never pile up. Only the 10 patched bytes of
  // the name field change, which leaves the original " DOE" after a 4-byte patch.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseSample("USERS_1400.SYS");
    Patch("USERS.SYS", c.offset, c.bytes);
    ReadUsers();
    c.check(info());
  }
}

// An empty file has no record 1 at all and gives kFaultBadRecordNumber. Every length that ends
// inside the record gives kFaultInputPastEnd. Both 1500 cases fail on the second, long read.
TEST_F(UsersSysTest, UsersSysOfEveryWrongLength) {
  const struct {
    const char* sample;
    size_t length;
    int fault;
  } cases[] = {
      {"USERS_1400.SYS", 0, kFaultBadRecordNumber}, {"USERS_1400.SYS", 1, kFaultInputPastEnd},
      {"USERS_1400.SYS", 257, kFaultInputPastEnd},  {"USERS_1500.SYS", 258, kFaultInputPastEnd},
      {"USERS_1500.SYS", 284, kFaultInputPastEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " cut to " + std::to_string(c.length));
    UseSample(c.sample);
    Resize("USERS.SYS", c.length);
    ExpectFault([this] { ReadUsers(); }, c.fault, kUsersSysCheckLine);
  }
  // Longer than its version needs is fine:
  UseSample("USERS_1400.SYS");
  // The file is longer than either length, but a 1400 version keeps only 258 bytes.
  Resize("USERS.SYS", 300);
  ReadUsers();
  EXPECT_EQ(info().usersSysImage.size(), 258u);
}

TEST_F(UsersSysTest, MissingUsersSysIsFault53) {
  Remove("USERS.SYS");
  ExpectFault([this] { ReadUsers(); }, kFaultFileNotFound, kUsersSysCheckLine);
}

TEST_F(UsersSysTest, PcboardSysMissingOrShortStopsTheReading) {
  // Each length is shorter than the PCBOARD.SYS record, and 0 is empty; all of them count as
  // short.
  for (const size_t length : {0u, 100u, 127u}) {
    SCOPED_TRACE(length);
    Write("PCBOARD.SYS", PcboardSample("PCBOARD.SYS"));
    Resize("PCBOARD.SYS", length);
    EXPECT_EQ(ReadUsers(), DropFileRead::kNoPcboardSys);
  }
  Remove("PCBOARD.SYS");
  EXPECT_EQ(ReadUsers(), DropFileRead::kNoPcboardSys);
  // The stop comes before the user file is read, so its image stays empty.
  EXPECT_EQ(info().pcbUserImage.size(), 0u);
}

TEST_F(UsersSysTest, EmptyConnectFieldStopsTheReading) {
  // A connect field of blanks counts as empty. The read stops before the header, so nothing is
  // left to write back.
  Patch("PCBOARD.SYS", 18, "     ");
  EXPECT_EQ(ReadUsers(), DropFileRead::kNoConnection);
  EXPECT_EQ(info().usersSysImage.size(), 0u);
}

TEST_F(UsersSysTest, UserFileTooShortForTheRecord) {
  // 600 bytes ends inside record 2, which spans bytes 400 to 799.
  Resize("MAIN/USERS", 600);
  ExpectFault([this] { ReadUsers(); }, kFaultInputPastEnd, kUsersSysCheckLine);
  Remove("MAIN/USERS");
  ExpectFault([this] { ReadUsers(); }, kFaultFileNotFound, kUsersSysCheckLine);
}

// The write-back:

class UsersSysWriterTest : public testing::PcboardTest {
 protected:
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
  // Each case makes one change and gives the bytes expected at one offset, low byte first. 70000
  // mod 65536 = 4464 = 0x1170, giving 70 11. -2 as a long is FE FF FF FF. 300 clamps to 255 and -1
  // clamps to 0.
  const FieldCase cases[] = {
      // The sysop's time adjustment is added to the carried word:
      {"5 taken", [](CallerInfo& in) { in.sysopTimeAdjust = 5; }, 220, std::string("\x05\0", 2)},
      {"3 given back to 10", [](CallerInfo& in) {
         // -3 + 10 = 7.
         in.sysopTimeAdjust = -3;
         in.carriedNumber[220] = 10;
       }, 220, std::string("\x07\0", 2)},
      {"low 16 bits", [](CallerInfo& in) {
         // 32767 + 1 = 32768 overflows a signed word. Only its low 16 bits, 0x8000, are written,
         // as bytes 00 80.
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
    // ReadUsers writes the sample afresh, so each case starts from unchanged files.
    ReadUsers();
    c.change(info());
    WriteUsersSys(info(), session_.clock());
    EXPECT_EQ(Bytes("USERS.SYS").substr(c.offset, c.bytes.size()), c.bytes);
  }
}

TEST_F(UsersSysWriterTest, TimeOfTheWriteBack) {
  ReadUsers();
  // Only hour and minute reach offset 134, followed by a blank; the seconds are dropped.
  session_.clock().SetWallTime({2026, 3, 14, 9, 7, 30});
  WriteUsersSys(info(), session_.clock());
  EXPECT_EQ(Bytes("USERS.SYS").substr(134, 6), "09:07 ");
}

TEST_F(UsersSysWriterTest, AliasOnlyInTheLongRecord) {
  ReadUsers("USERS_1500.SYS");
  info().alias = "An alias of more than twenty-six letters";
  WriteUsersSys(info(), session_.clock());
  // The alias is cut to its 26-byte field, which runs to the end of the 285-byte record.
  EXPECT_EQ(Bytes("USERS.SYS").substr(259), "An alias of more than twen");
  ReadUsers("USERS_1400.SYS");
  info().alias = "Johnny";
  WriteUsersSys(info(), session_.clock());
  // A short header is rewritten at 258 bytes, with no room for the alias.
  EXPECT_EQ(Bytes("USERS.SYS").size(), 258u);
}

// The byte at 140 goes to the user file's offset 98 as read ("Y" for 1).
TEST_F(UsersSysWriterTest, UsersSysValuesReachTheUserFile) {
  Write("USERS.SYS", PcboardSample("USERS_1400.SYS"));
  // Byte 1 at 140 and 0x42 at 149 must reach record 2 of the user file, at offsets 98 (as "Y") and
  // 110.
  Patch("USERS.SYS", 140, "\x01");
  Patch("USERS.SYS", 149, "\x42");
  Read(ReadUsersSys, "USERS.SYS");
  WriteUsersSys(info(), session_.clock());
  EXPECT_EQ(Bytes("MAIN/USERS").substr(400 + 98, 1), "Y");
  EXPECT_EQ(Bytes("MAIN/USERS").substr(400 + 110, 1), "\x42");
}

TEST_F(UsersSysWriterTest, UsersSysShrunkBeforeTheWriteBack) {
  ReadUsers();
  ChangeAsARun();
  Resize("USERS.SYS", 100);
  // The length check uses the image read, not the file, so the user record and PCBOARD.SYS are
  // written before rewriting 258 bytes into a 100-byte file faults. The short file is left as it
  // is.
  ExpectFault([this] { WriteUsersSys(info(), session_.clock()); }, platform::kFaultBadRecordNumber, 0);
  EXPECT_EQ(Bytes("USERS.SYS").size(), 100u);
  // The files written before it stay written:
  EXPECT_EQ(Bytes("MAIN/USERS"), Expected("USERS"));
  EXPECT_EQ(Bytes("PCBOARD.SYS"), Expected("PCBOARD.SYS"));
}

TEST_F(UsersSysWriterTest, NothingReadWritesNothing) {
  // Paths and the other two images are set as if read, but usersSysImage stays empty, so the
  // length check throws before either file is touched.
  info().dropFileKind = DropFileKind::kUsersSys;
  info().dropFilePath = PathTo("USERS.SYS");
  info().pcbUserFilePath = PathTo("MAIN/USERS");
  info().userRecordNumber = 2;
  info().pcbUserImage.assign(400, 'u');
  info().pcbSysImage.assign(128, 's');
  EXPECT_THROW(WriteUsersSys(info(), session_.clock()), platform::Fault);
  EXPECT_EQ(Bytes("MAIN/USERS"), PcboardSample("USERS"));
  EXPECT_EQ(Bytes("PCBOARD.SYS"), PcboardSample("PCBOARD.SYS"));
}

}  // namespace
}  // namespace tovrak
