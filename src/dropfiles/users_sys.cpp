/*
 * Reads the USERS.SYS header together with the PCBOARD.SYS beside it, PCBOARD.DAT and the caller's
 * user file record, keeping each record as a byte image. kFields maps header offsets and widths to
 * Take functions, Put functions or carried forms. TakeByMap applies it on the read and PutByMap on
 * the write. ReadUsersSys returns a DropFileRead code that stops early when PCBOARD.SYS is missing
 * or short, or gives no connection. WriteUsersSys rewrites the user record and PCBOARD.SYS first,
 * then record 1 of USERS.SYS from its stored image.
 */
#include "dropfiles/users_sys.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "dropfiles/expiration_day.h"
#include "dropfiles/pcboard_dat.h"
#include "dropfiles/pcboard_fields.h"
#include "dropfiles/pcboard_sys.h"
#include "dropfiles/pcboard_user.h"
#include "dropfiles/record_map.h"
#include "platform/fault.h"
#include "platform/files/record_file.h"
#include "platform/files/record_image.h"

namespace tovrak {

namespace {

using I = CallerInfo;
using namespace record_map;

// The alias flag byte sits just before the alias field at 259. Only the 285-byte header reaches
// it.
constexpr size_t kAliasFlagOffset = 258;

// These four faults count as PCBOARD.SYS missing or too short. ReadPcbSysBeside rethrows any other
// fault.
bool MissingOrShort(const platform::Fault& fault) {
  switch (fault.Number()) {
    case platform::kFaultFileNotFound:
    case platform::kFaultPathNotFound:
    case platform::kFaultInputPastEnd:
    case platform::kFaultBadRecordNumber: return true;
    default: return false;
  }
}

// False when it is missing or too short for its record.
bool ReadPcbSysBeside(CallerInfo& info, platform::Clock& clock) {
  const std::string path = PcbSysBesideUsersSys(info.dropFilePath);
  try {
    info.pcbSysImage = platform::ReadOneRecord(clock, path, kPcbSysLength, 1, kUsersSysCheckLine);
  } catch (const platform::Fault& fault) {
    if (!MissingOrShort(fault)) throw;
    return false;
  }
  return true;
}

// The header in the length its version gives: 258 bytes, or 285 from 1500 on.
std::vector<uint8_t> ReadHeader(platform::Clock& clock, const std::string& path) {
  // The short read comes first so the version word at offset 0 can choose the length. A version of
  // kUsersSysLongVersion or more rereads record 1 at the long length, so a long-version file cut
  // to 258 bytes passes the first read and faults on the second. Per the tests, a version word of
  // -1 keeps the short header.
  std::vector<uint8_t> header = platform::ReadOneRecord(clock, path, kUsersSysShortLength, 1, kUsersSysCheckLine);
  if (platform::WordAt(header, 0) < kUsersSysLongVersion) return header;
  return platform::ReadOneRecord(clock, path, kUsersSysLongLength, 1, kUsersSysCheckLine);
}

void TakePassword(CallerInfo& info, Record record, const RecordField& field) {
  info.password = CleanedField(record, field.offset, field.width);
}

// The door has run: the header says so.
void PutOne(const CallerInfo&, platform::Clock&, RecordImage& record, const RecordField& field) {
  platform::PutByte(record, field.offset, 1);
}

// hh:mm of the clock and a blank.
void PutTime(const CallerInfo&, platform::Clock& clock, RecordImage& record, const RecordField& field) {
  const platform::WallTime now = clock.Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d ", now.hour, now.minute);
  platform::PutText(record, field.offset, field.width, text);
}

// The minutes the sysop added or took, on top of those the header gave.
void PutTimeAdjust(const CallerInfo& info, platform::Clock&, RecordImage& record, const RecordField& field) {
  // Widened to int64_t before adding. Per the tests, only the low 16 bits land: a carried 32767
  // plus 1 is written as 0x8000.
  platform::PutWord(record, field.offset, int64_t{info.sysopTimeAdjust} + CarriedNumberAt(info, static_cast<int>(field.offset)));
}

// The day number of the subscription's expiration date the user file gave.
void PutExpirationDay(const CallerInfo& info, platform::Clock&, RecordImage& record, const RecordField& field) {
  constexpr int kUserFileExpiration = 185;
  // 185 is a key of the user file's carried text, not a USERS.SYS offset.
  platform::PutWord(record, field.offset, ExpirationDayNumber(CarriedTextAt(info, kUserFileExpiration)));
}

// Only in the long header, and only where its flag before it is not "0".
void TakeAlias(CallerInfo& info, Record record, const RecordField& field) {
  // The size test comes first, so TextAt never reads offset 258 of a 258-byte header, where no
  // flag exists.
  const bool hasAlias =
      record.size() == kUsersSysLongLength && platform::TextAt(record, kAliasFlagOffset, 1) != "0";
  info.alias = hasAlias ? ShownField(record, field.offset, field.width) : "";
}

void PutAlias(const CallerInfo& info, platform::Clock&, RecordImage& record, const RecordField& field) {
  // In a short header the alias field lies past the end, so nothing is put there.
  if (record.size() == kUsersSysLongLength) platform::PutText(record, field.offset, field.width, info.alias);
}

// Every field the door reads, writes back or keeps. The name fields are
// padded with zero bytes, which ShownField blanks with the other control
// characters.
constexpr RecordField kFields[] = {
    Both(39, 1, nullptr, PutOne),
    Both(40, 26, TakeShown<&I::userName>),
    Both(66, 25, TakeShown<&I::city>),
    Both(91, 13, TakePassword),
    Both(104, 14, TakeShown<&I::dataPhone>),
    Both(118, 14, TakeShown<&I::homePhone>),
    Kept(134, 6, CarryForm::kText, PutTime),
    Kept(140, 1, CarryForm::kYesIfOne),
    Kept(141, 1, CarryForm::kText, PutKept),
    Both(145, 2, TakeWord<&I::securityLevel>, PutWord<&I::securityLevel>),
    Both(147, 2, TakeWord<&I::timesOn>),
    Kept(149, 1, CarryForm::kByte, PutKept),
    Both(150, 2, TakeWord<&I::uploads>, PutWord<&I::uploads>),
    Both(152, 2, TakeWord<&I::downloads>, PutWord<&I::downloads>),
    Kept(154, 4, CarryForm::kLong, PutKept),
    Kept(158, 31, CarryForm::kCleanedText),
    Kept(220, 2, CarryForm::kWord, PutTimeAdjust),
    Both(222, 2, nullptr, PutExpirationDay),
    Kept(224, 2, CarryForm::kWord),
    Kept(226, 2, CarryForm::kWord, PutKept),
    Kept(228, 4, CarryForm::kLong, PutKept),
    Kept(232, 4, CarryForm::kLong, PutKept),
    Kept(236, 1, CarryForm::kByte, PutKept),
    Kept(250, 4, CarryForm::kLong, PutKept),
    Kept(254, 4, CarryForm::kLong, PutKept),
    Both(259, 26, TakeAlias, PutAlias),
};

}  // namespace

std::string PcbSysBesideUsersSys(const std::string& usersSysPath) {
  constexpr size_t kNameLength = 9;  // "USERS.SYS"
  // Cuts the last nine characters whatever they are. std::min stops a path shorter than nine from
  // wrapping, leaving just "PCBOARD.SYS". For example, "C:\DOOR\USERS.SYS" becomes
  // "C:\DOOR\PCBOARD.SYS".
  return usersSysPath.substr(0, usersSysPath.size() - std::min(kNameLength, usersSysPath.size())) + "PCBOARD.SYS";
}

DropFileRead ReadUsersSys(CallerInfo& info, platform::Clock& clock) {
  info.dropFileKind = DropFileKind::kUsersSys;
  // Nothing carried from an earlier read survives; each reader below adds its own keys.
  info.carriedText.clear();
  info.carriedNumber.clear();
  // An early return leaves usersSysImage empty, and, when PCBOARD.SYS is missing, the user record
  // image too. WriteUsersSys refuses an empty header image.
  if (!ReadPcbSysBeside(info, clock)) return DropFileRead::kNoPcboardSys;
  if (!TakePcbSysFields(info, PcbReader::kUsersSys)) return DropFileRead::kNoConnection;
  ReadPcboardDat(info);
  ReadPcbUserRecord(info, clock, PcbReader::kUsersSys);
  info.usersSysImage = ReadHeader(clock, info.dropFilePath);
  TakeByMap(info, info.usersSysImage, kFields, PcbReader::kUsersSys);
  return DropFileRead::kRead;
}

void WriteUsersSys(const CallerInfo& info, platform::Clock& clock) {
  const size_t length = info.usersSysImage.size();
  // Checked before any file is written, so a header never read leaves all three files untouched.
  if (length != kUsersSysShortLength && length != kUsersSysLongLength) {
    throw platform::Fault(platform::kFaultBadRecordNumber, 0, "no USERS.SYS record was read to write back");
  }
  // Order of writes: user record, PCBOARD.SYS, then USERS.SYS. A fault in a later write leaves the
  // earlier ones written.
  WritePcbUserRecord(info, clock);
  WritePcbSysRecord(info, clock, PcbSysBesideUsersSys(info.dropFilePath));
  // The record is rewritten at the length read, so a short header stays 258 bytes even when the
  // file holds more.
  platform::RewriteOneRecord(clock, info.dropFilePath, length, 1, PutByMap(info, clock, info.usersSysImage, kFields));
}

}  // namespace tovrak
