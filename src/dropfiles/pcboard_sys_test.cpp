/*
 * Tests the PCBOARD.SYS reader and writer on sample files that PcboardTest provides: PCBOARD.SYS,
 * PCBOARD.DAT and a user file MAIN/USERS of 400-byte records, where the caller is record 2. The
 * reader tests check the full sample, single patched bytes, date conversion, record numbers above
 * 32767, a lower-case tree, an empty connect field, missing or short files, and random records.
 * The writer tests check that writing back converges on expected bytes, that each changed field
 * lands at its offset with clamping or cutting, and which files a fault leaves untouched.
 */
#include "dropfiles/pcboard_sys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "dropfiles/pcboard_user.h"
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

// The character is cast to unsigned, so bytes above 127 are not counted as control characters.
bool HasControls(const std::string& text) {
  for (const char ch : text) {
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) return true;
  }
  return false;
}

class PcboardSysTest : public testing::PcboardTest {
 protected:
  DropFileRead ReadPcb() { return Read(ReadPcboardSys, "PCBOARD.SYS"); }
  void ReadPcbExpectingFault(int number) {
    // Every PCBOARD.SYS reader fault is expected at place 50, kPcbSysCheckLine.
    ExpectFault([this] { ReadPcb(); }, number, kPcbSysCheckLine);
  }
};

TEST_F(PcboardSysTest, SamplesFillTheCallerRecord) {
  ReadPcb();
  const CallerInfo& in = info();
  EXPECT_EQ(in.dropFileKind, DropFileKind::kPcboardSys);
  // Switches:
  EXPECT_TRUE(in.localScreenOn);
  EXPECT_FALSE(in.printerOn);
  EXPECT_TRUE(in.pageBellOn);
  EXPECT_FALSE(in.callerAlarmOn);
  // The sample's blank at offset 8 is trimmed to empty.
  EXPECT_EQ(in.sysopNext, "");
  EXPECT_TRUE(in.errorCorrected);
  EXPECT_EQ(in.graphicsModeText, "Y");
  EXPECT_TRUE(in.colourOn);
  // Connection:
  EXPECT_EQ(in.portRateText, "38400");
  EXPECT_EQ(in.connectText, "28800");
  EXPECT_EQ(in.nodeNumber, 3);
  EXPECT_EQ(in.comPort, 2);
  // Caller, from PCBOARD.SYS:
  EXPECT_EQ(in.userRecordNumber, 2);
  EXPECT_FALSE(in.isSysop);
  EXPECT_EQ(in.firstName, "JOHN");
  EXPECT_EQ(in.userName, "JOHN DOE");
  EXPECT_EQ(in.password, "SECRET");
  // 14 * 60 + 35 = 875.
  EXPECT_EQ(in.callTimeMinute, 14 * 60 + 35);
  EXPECT_EQ(in.callTimeText, "14:35");
  EXPECT_EQ(in.minutesOnCall, 12);
  EXPECT_EQ(in.minutesGranted, 45);
  // From PCBOARD.DAT:
  EXPECT_EQ(in.pcbUserFilePath, "C:\\PCB\\MAIN\\USERS");
  EXPECT_TRUE(in.recordLockingOn);
  // From the user file, blanks removed at both ends:
  EXPECT_EQ(in.city, "SPRINGFIELD, IL");
  EXPECT_EQ(in.dataPhone, "555-765-4321");
  EXPECT_EQ(in.homePhone, "555-123-4567");
  EXPECT_EQ(in.lastCallDate, "03-01-26");
  EXPECT_EQ(in.securityLevel, 110);
  EXPECT_EQ(in.timesOn, 42);
  EXPECT_EQ(in.uploads, 12);
  EXPECT_EQ(in.downloads, 34);
  EXPECT_EQ(in.alias, "");
  // Carried, by offset:
  const std::map<int, std::string> text = {{12, "Y"},      {65, "E"},      {80, " 1A "},
                                           {98, "Y"},      {99, "N"},      {101, "260110"},
                                           {123, "Likes baseball                "}, {185, "991231"}};
  EXPECT_EQ(in.carriedText, text);
  // Offset 63 is carried as the word times 1024, so a stored 300 becomes 307200.
  const std::map<int, int32_t> numbers = {{61, 7}, {63, 300 * 1024}, {110, 23}, {183, 5}};
  EXPECT_EQ(in.carriedNumber, numbers);
  // The records as read:
  EXPECT_EQ(in.pcbSysImage, AsBytes(PcboardSample("PCBOARD.SYS")));
  // Record 2 of the user file starts at byte 400 and is 400 bytes long.
  EXPECT_EQ(in.pcbUserImage, AsBytes(PcboardSample("USERS").substr(400, 400)));
  // Only a USERS.SYS read fills that image.
  EXPECT_TRUE(in.usersSysImage.empty());
}

struct PatchCase {
  const char* name;
  const char* file;
  size_t offset;
  std::string bytes;
  std::function<void(const CallerInfo&)> check;
};

TEST_F(PcboardSysTest, SingleFields) {
  const PatchCase cases[] = {
      // Switches take "-1" only:
      {"bell -2", "PCBOARD.SYS", 4, "-2", [](const CallerInfo& in) { EXPECT_FALSE(in.pageBellOn); }},
      {"alarm -1", "PCBOARD.SYS", 6, "-1", [](const CallerInfo& in) { EXPECT_TRUE(in.callerAlarmOn); }},
      {"no error correction", "PCBOARD.SYS", 9, " 0", [](const CallerInfo& in) { EXPECT_FALSE(in.errorCorrected); }},
      {"sysop next X", "PCBOARD.SYS", 8, "X", [](const CallerInfo& in) { EXPECT_EQ(in.sysopNext, "X"); }},
      {"sysop next zero byte", "PCBOARD.SYS", 8, std::string(1, '\0'),
       [](const CallerInfo& in) { EXPECT_EQ(in.sysopNext, ""); }},
      // Graphics take "Y" only:
      {"graphics N", "PCBOARD.SYS", 11, "N",
       [](const CallerInfo& in) {
         EXPECT_EQ(in.graphicsModeText, "N");
         EXPECT_FALSE(in.colourOn);
       }},
      {"graphics y", "PCBOARD.SYS", 11, "y", [](const CallerInfo& in) { EXPECT_EQ(in.graphicsModeText, "N"); }},
      // Connection:
      {"connect in lower case", "PCBOARD.SYS", 18, " arq ", [](const CallerInfo& in) { EXPECT_EQ(in.connectText, "ARQ"); }},
      {"port 9", "PCBOARD.SYS", 125, "9", [](const CallerInfo& in) { EXPECT_EQ(in.comPort, 9); }},
      {"port letter", "PCBOARD.SYS", 125, "A", [](const CallerInfo& in) { EXPECT_EQ(in.comPort, 0); }},
      {"node 200", "PCBOARD.SYS", 111, "\xc8", [](const CallerInfo& in) { EXPECT_EQ(in.nodeNumber, 200); }},
      // Words are signed, but for the record number:
      {"minutes -5", "PCBOARD.SYS", 109, Word(-5), [](const CallerInfo& in) { EXPECT_EQ(in.minutesGranted, -5); }},
      {"carried word -2", "PCBOARD.SYS", 63, Word(-2),
       [](const CallerInfo& in) { EXPECT_EQ(in.carriedNumber.at(63), -2048); }},
      {"sysop record", "PCBOARD.SYS", 23, Word(1),
       [](const CallerInfo& in) {
         // Record 1 is the sysop's, and the user record is then read from offset 0.
         EXPECT_TRUE(in.isSysop);
         EXPECT_EQ(in.pcbUserImage, AsBytes(PcboardSample("USERS").substr(0, 400)));
       }},
      // Control characters of shown fields become blanks; the call time keeps its five:
      {"name", "PCBOARD.SYS", 84, "JO\tHN\x01\x7f" "DOE",
       [](const CallerInfo& in) { EXPECT_EQ(in.userName, "JO HN  DOE"); }},
      {"call time", "PCBOARD.SYS", 56, std::string("\0" "9:05", 5),
       [](const CallerInfo& in) { EXPECT_EQ(in.callTimeText, " 9:05"); }},
      // The user file:
      {"date 31 December 1999", "MAIN/USERS", 400 + 87, "991231",
       [](const CallerInfo& in) { EXPECT_EQ(in.lastCallDate, "12-31-99"); }},
      {"no date", "MAIN/USERS", 400 + 87, "      ", [](const CallerInfo& in) { EXPECT_EQ(in.lastCallDate, ""); }},
      {"security 255", "MAIN/USERS", 400 + 107, "\xff", [](const CallerInfo& in) { EXPECT_EQ(in.securityLevel, 255); }},
      {"city", "MAIN/USERS", 400 + 25, "\x1b[2J", [](const CallerInfo& in) { EXPECT_EQ(in.city, "[2JRINGFIELD, IL"); }},
  };
  // Each case restores both samples before patching, so patches never pile up. A patch overwrites
  // only its own bytes: the city case blanks the escape byte, and the trim then leaves "[2J"
  // followed by the rest of the sample's name.
  for (const PatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Write("PCBOARD.SYS", PcboardSample("PCBOARD.SYS"));
    Write("MAIN/USERS", PcboardSample("USERS"));
    Patch(c.file, c.offset, c.bytes);
    ReadPcb();
    c.check(info());
  }
}

TEST_F(PcboardSysTest, DateFieldsBecomeMonthDayYear) {
  // YYMMDD becomes MM-DD-YY: "991231" gives "12-31-99".
  EXPECT_EQ(PcbDateText("991231"), "12-31-99");
  // The leading blank is trimmed before the digits are split.
  EXPECT_EQ(PcbDateText(" 260301"), "03-01-26");
  EXPECT_EQ(PcbDateText("      "), "");
}

// User files outgrow 32767 records: the record number is read unsigned.
TEST_F(PcboardSysTest, RecordNumberAbove32767) {
  // Makes 40000 records of 400 bytes, 16000000 bytes in all. Record 40000 starts at 39999 * 400 =
  // 15999600, and the city is 25 bytes in.
  Resize("MAIN/USERS", 40000u * 400);
  Patch("MAIN/USERS", 39999u * 400 + 25, "FAR AWAY");
  // As a signed word 40000 would be -25536, so the read only works if the word is read unsigned.
  Patch("PCBOARD.SYS", 23, Word(40000));
  ReadPcb();
  EXPECT_EQ(info().userRecordNumber, 40000);
  EXPECT_EQ(info().city, "FAR AWAY");
}

TEST_F(PcboardSysTest, LowerCaseTreeNamedWithADriveLetter) {
  dir_.Write("pcb/pcboard.sys", PcboardSample("PCBOARD.SYS"));
  dir_.Write("pcb/pcboard.dat", PcboardSample("PCBOARD.DAT"));
  dir_.Write("pcb/main/users", PcboardSample("USERS"));
  // With the upper-case PCB tree removed, the read can only succeed through the lower-case files,
  // reached from a drive-letter path.
  std::filesystem::remove_all(dir_.PathTo("PCB"));
  info().dropFilePath = "C:\\PCB\\PCBOARD.SYS";
  ReadPcboardSys(info(), session_.clock());
  EXPECT_EQ(info().userName, "JOHN DOE");
  EXPECT_EQ(info().city, "SPRINGFIELD, IL");
}

// No connection on this node: nothing more is read.
TEST_F(PcboardSysTest, EmptyConnectFieldStopsTheReading) {
  // Five blanks and five zero bytes both clean to an empty connect text.
  for (const std::string& connect : {std::string("     "), std::string(5, '\0')}) {
    Patch("PCBOARD.SYS", 18, connect);
    EXPECT_EQ(ReadPcb(), DropFileRead::kNoConnection);
    // No user record was read after the connect check failed.
    EXPECT_EQ(info().pcbUserImage.size(), 0u);
  }
}

TEST_F(PcboardSysTest, MissingPcboardSysIsFault53AtLine50) {
  Remove("PCBOARD.SYS");
  ReadPcbExpectingFault(kFaultFileNotFound);
  // The kind is set even though the file open fails.
  EXPECT_EQ(info().dropFileKind, DropFileKind::kPcboardSys);
}

struct LengthCase {
  size_t length;
  int fault;  // 0: read
};

TEST_F(PcboardSysTest, PcboardSysOfEveryLength) {
  // An empty file has no record 1, so it gives bad record number. 1 to 127 bytes end inside the
  // record, so they give past end. 128 bytes or more read, and extra bytes are ignored, leaving a
  // 128-byte image.
  const LengthCase cases[] = {{0, kFaultBadRecordNumber}, {1, kFaultInputPastEnd}, {127, kFaultInputPastEnd},
                              {128, 0}, {129, 0}, {256, 0}};
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.length);
    Write("PCBOARD.SYS", PcboardSample("PCBOARD.SYS"));
    Resize("PCBOARD.SYS", c.length);
    if (c.fault != 0) {
      ReadPcbExpectingFault(c.fault);
    } else {
      ReadPcb();
      EXPECT_EQ(info().pcbSysImage.size(), 128u);
      EXPECT_EQ(info().userName, "JOHN DOE");
    }
  }
}

TEST_F(PcboardSysTest, UserFileMissingOrTooShortForTheRecord) {
  const struct {
    const char* name;
    std::function<void()> damage;
    int fault;
  } cases[] = {
      {"missing", [this] { Remove("MAIN/USERS"); }, kFaultFileNotFound},
      {"one record", [this] { Resize("MAIN/USERS", 400); }, kFaultBadRecordNumber},
      {"record cut", [this] { Resize("MAIN/USERS", 799); }, kFaultInputPastEnd},
      {"record 0", [this] { Patch("PCBOARD.SYS", 23, Word(0)); }, kFaultBadRecordNumber},
      {"record past the end", [this] { Patch("PCBOARD.SYS", 23, Word(4)); }, kFaultBadRecordNumber},
      {"no user file named", [this] { SetDatLine(29, ""); }, kFaultFileNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("PCBOARD.SYS", PcboardSample("PCBOARD.SYS"));
    Write("PCBOARD.DAT", PcboardSample("PCBOARD.DAT"));
    Write("MAIN/USERS", PcboardSample("USERS"));
    c.damage();
    ReadPcbExpectingFault(c.fault);
  }
}

// Random records: the reader ends in a fault or finds no connection, or fills
// fields that hold no control characters.
TEST_F(PcboardSysTest, RandomRecordsNeverCrashOrLeakControls) {
  // The fixed seed makes the 200 rounds repeat the same bytes on every run.
  std::mt19937 random(14);
  for (int round = 0; round < 200; ++round) {
    std::string record(128, '\0');
    for (char& ch : record) ch = static_cast<char>(random() & 0xFF);
    // On even rounds the record number becomes 0 to 3, so some rounds get through to the user
    // file.
    if (round % 2 == 0) record.replace(23, 2, Word(static_cast<int>(random() % 4)));
    Write("PCBOARD.SYS", record);
    try {
      // Faults and empty connects are allowed results. Only filled records are checked for control
      // characters.
      if (ReadPcb() != DropFileRead::kRead) continue;
    } catch (const platform::Fault&) {
      continue;
    }
    const CallerInfo& in = info();
    for (const std::string& field : {in.userName, in.firstName, in.connectText, in.portRateText, in.callTimeText,
                                     in.sysopNext, in.city, in.lastCallDate}) {
      EXPECT_FALSE(HasControls(field)) << "round " << round;
    }
  }
}

// The write-back:

constexpr size_t kCallerRecord = 400;  // where record 2 starts in the user file

class PcboardSysWriterTest : public testing::PcboardTest {
 protected:
  void ReadPcb() { Read(ReadPcboardSys, "PCBOARD.SYS"); }
  // The bytes the files should hold after the change and write-back.
  static std::string Expected(const std::string& name) { return PcboardSample("expected_pcboard_sys/" + name); }
  void ChangeAsARun() { testing::RunAsPcboardSysSamplesExpect(info()); }
};

// What the door wrote reads back to the same values, and writes the same bytes.
TEST_F(PcboardSysWriterTest, WriteBackIsItsOwnNormalForm) {
  ReadPcb();
  ChangeAsARun();
  WritePcboardSys(info(), session_.clock());
  const CallerInfo first = info();
  ReadPcb();
  // 35 was written as the minutes left at offset 109 and is read back as the minutes granted.
  EXPECT_EQ(info().minutesGranted, 35);
  EXPECT_EQ(info().sysopNext, "X");
  EXPECT_EQ(info().securityLevel, 120);
  EXPECT_EQ(info().city, first.city);
  EXPECT_EQ(info().lastCallDate, first.lastCallDate);
  ChangeAsARun();
  WritePcboardSys(info(), session_.clock());
  // A second read, change and write from the written files gives the expected bytes, so writing is
  // stable.
  EXPECT_EQ(Bytes("PCBOARD.SYS"), Expected("PCBOARD.SYS"));
  EXPECT_EQ(Bytes("MAIN/USERS"), Expected("USERS"));
}

struct FieldCase {
  const char* name;
  std::function<void(CallerInfo&)> change;
  const char* file;
  size_t offset;
  std::string bytes;
};

TEST_F(PcboardSysWriterTest, ChangedFields) {
  const FieldCase cases[] = {
      // Switches and marks:
      {"display on", [](CallerInfo& in) { in.localScreenOn = true; }, "PCBOARD.SYS", 0, "-1"},
      {"display off", [](CallerInfo& in) { in.localScreenOn = false; }, "PCBOARD.SYS", 0, " 0"},
      {"bell off", [](CallerInfo& in) { in.pageBellOn = false; }, "PCBOARD.SYS", 4, " 0"},
      {"alarm on", [](CallerInfo& in) { in.callerAlarmOn = true; }, "PCBOARD.SYS", 6, "-1"},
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
  // 300 minutes is 0x012C, stored low byte first. The carried -2048 at offset 63 is written as
  // -2048 / 1024 = -2, that is 0xFFFE. Security 300 clamps to 255 and -7 to 0. Uploads 70000 keep
  // 70000 - 65536 = 4464, that is 0x1170. The city is cut to 24 characters, and a MM-DD-YY date is
  // stored as YYMMDD.
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    Write("PCBOARD.SYS", PcboardSample("PCBOARD.SYS"));
    Write("MAIN/USERS", PcboardSample("USERS"));
    ReadPcb();
    c.change(info());
    WritePcboardSys(info(), session_.clock());
    // Only the bytes of the case's field are compared, not the whole file.
    EXPECT_EQ(Bytes(c.file).substr(c.offset, c.bytes.size()), c.bytes);
  }
}

// A user file that lost the caller's record, or is gone, is never made
// longer or made again, and PCBOARD.SYS is then left as the BBS wrote it.
TEST_F(PcboardSysWriterTest, UserFileShrunkOrGone) {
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
    // A 500-byte file still lacks the whole of record 2, so the write reports bad record number
    // with place 0.
    ExpectFault([this] { WritePcboardSys(info(), session_.clock()); }, c.fault, 0);
    const bool exists = std::filesystem::exists(PathTo("MAIN/USERS"));
    EXPECT_EQ(exists ? std::to_string(Bytes("MAIN/USERS").size()) + " bytes" : "none", c.usersAfter);
    // The user record is written first, so its fault stops the write before PCBOARD.SYS is
    // touched.
    EXPECT_EQ(Bytes("PCBOARD.SYS"), PcboardSample("PCBOARD.SYS"));
  }
}

TEST_F(PcboardSysWriterTest, FaultAfterTheUserFileLeavesItWritten) {
  ReadPcb();
  ChangeAsARun();
  Remove("PCBOARD.SYS");
  // The user file was already written when PCBOARD.SYS was found missing, and the missing file is
  // not created.
  ExpectFault([this] { WritePcboardSys(info(), session_.clock()); }, platform::kFaultFileNotFound, 0);
  EXPECT_EQ(Bytes("MAIN/USERS"), Expected("USERS"));
  EXPECT_FALSE(std::filesystem::exists(PathTo("PCBOARD.SYS")));
}

TEST_F(PcboardSysWriterTest, NothingReadWritesNothing) {
  info().dropFileKind = DropFileKind::kPcboardSys;
  info().dropFilePath = PathTo("PCBOARD.SYS");
  info().pcbUserFilePath = PathTo("MAIN/USERS");
  info().userRecordNumber = 2;
  // With no images read, the write throws.
  EXPECT_THROW(WritePcboardSys(info(), session_.clock()), platform::Fault);
  // Even with a user image present, the empty PCBOARD.SYS image makes the write throw, and
  // PCBOARD.SYS keeps the sample's bytes.
  info().pcbUserImage.assign(400, 'u');
  EXPECT_THROW(WritePcboardSys(info(), session_.clock()), platform::Fault);
  EXPECT_EQ(Bytes("PCBOARD.SYS"), PcboardSample("PCBOARD.SYS"));
}

// The files the BBS named in lower case are the ones written; no second
// file appears beside them.
TEST_F(PcboardSysWriterTest, LowerCaseFilesAreWrittenInPlace) {
  // Removes the upper-case tree, so only lower-case names exist.
  std::filesystem::remove_all(dir_.PathTo("PCB"));
  dir_.Write("pcb/pcboard.sys", PcboardSample("PCBOARD.SYS"));
  dir_.Write("pcb/pcboard.dat", PcboardSample("PCBOARD.DAT"));
  dir_.Write("pcb/main/users", PcboardSample("USERS"));
  info().dropFilePath = "C:\\PCB\\PCBOARD.SYS";
  ReadPcboardSys(info(), session_.clock());
  ChangeAsARun();
  WritePcboardSys(info(), session_.clock());
  EXPECT_EQ(dir_.Read("pcb/pcboard.sys"), Expected("PCBOARD.SYS"));
  EXPECT_EQ(dir_.Read("pcb/main/users"), Expected("USERS"));
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.PathTo("pcb"))) {
    files += entry.is_regular_file() ? 1 : 0;
  }
  // Three regular files means the write added no upper-case copy beside the lower-case ones.
  EXPECT_EQ(files, 3u);
}

}  // namespace
}  // namespace tovrak
