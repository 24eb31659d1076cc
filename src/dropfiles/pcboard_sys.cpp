/*
 * Reads and writes the 128-byte PCBOARD.SYS record through the kFields table. Each row names an
 * offset and width, a take function for reading and a put function for writing back. Reading
 * clears the carried maps, keeps the whole record in pcbSysImage and takes the fields. It stops
 * with kNoConnection when the connect text is empty; otherwise it goes on to PCBOARD.DAT and then
 * to the user record. Writing puts the fields back into that kept image, so bytes no row names
 * stay as read. The user record is written before PCBOARD.SYS.
 */
#include "dropfiles/pcboard_sys.h"

#include "core/text_util.h"
#include "dropfiles/pcboard_dat.h"
#include "dropfiles/pcboard_user.h"
#include "dropfiles/record_map.h"
#include "platform/fault.h"
#include "platform/files/record_file.h"
#include "platform/files/record_image.h"

namespace tovrak {

namespace {

using I = CallerInfo;
using namespace record_map;

void TakeErrorCorrection(CallerInfo& info, Record record, const RecordField& field) {
  // Only the two bytes of "-1" count as error correction, by the same rule as the switches.
  info.errorCorrected = IsMinusOne(record, field.offset);
}

void TakeColour(CallerInfo& info, Record record, const RecordField& field) {
  // Only an exact upper-case "Y" means colour, so "y" counts as no colour.
  const bool colour = platform::TextAt(record, field.offset, field.width) == "Y";
  // The text is made "Y" or "N" whatever byte was read, so the write-back puts one of those two.
  info.graphicsModeText.assign(1, colour ? 'Y' : 'N');
  info.colourOn = colour;
}

// A one-character field: a blank for an empty text.
template <auto Field>
void PutOneCharacter(const CallerInfo& info, platform::Clock&, RecordImage& record, const RecordField& field) {
  const std::string& text = info.*Field;
  // An empty text is written as one blank, and a longer one as its first character only.
  platform::PutText(record, field.offset, field.width, text.empty() ? " " : text.substr(0, 1));
}

void TakeConnect(CallerInfo& info, Record record, const RecordField& field) {
  // Upper-cased after cleaning, so " arq " reads as "ARQ".
  info.connectText = ToUpper(ShownField(record, field.offset, field.width));
}

// Unsigned: user files grow past 32767 records.
void TakeRecordNumber(CallerInfo& info, Record record, const RecordField& field) {
  // Read unsigned, so a stored 40000 stays 40000 instead of turning negative.
  info.userRecordNumber = platform::UnsignedWordAt(record, field.offset);
  info.isSysop = info.userRecordNumber == 1;
}

void TakePassword(CallerInfo& info, Record record, const RecordField& field) {
  // Trimmed but not control-blanked, unlike the shown fields.
  info.password = Trim(platform::TextAt(record, field.offset, field.width));
}

void TakeCallTime(CallerInfo& info, Record record, const RecordField& field) {
  // Not trimmed: the five characters stay in place, so a leading zero byte gives " 9:05".
  info.callTimeText = BlankControls(platform::TextAt(record, field.offset, field.width));
}

// Only where PCBOARD.SYS was the drop file; beside USERS.SYS it stays as read.
void PutKeptOfPcboardSys(const CallerInfo& info, platform::Clock&, RecordImage& record,
                         const RecordField& field) {
  if (info.dropFileKind == DropFileKind::kUsersSys) return;
  // The carried text is trimmed before it is put back. For USERS.SYS the row is skipped above, so
  // the bytes stay as read.
  platform::PutText(record, field.offset, field.width, Trim(CarriedTextAt(info, static_cast<int>(field.offset))));
}

// The port number is the digit; anything else is no port.
void TakePortDigit(CallerInfo& info, Record record, const RecordField& field) {
  const uint8_t ch = platform::ByteAt(record, field.offset);
  // Only '0' to '9' give a port; any other byte, a letter included, gives 0.
  info.comPort = ch >= '0' && ch <= '9' ? static_cast<int16_t>(ch - '0') : int16_t{0};
}

// Every field the door reads, writes back or keeps. Offset 109 grants the
// minutes and takes back those left.
constexpr RecordField kFields[] = {
    Both(0, 2, TakeSwitch<&I::localScreenOn>, PutSwitch<&I::localScreenOn>),
    Both(2, 2, TakeSwitch<&I::printerOn>, PutSwitch<&I::printerOn>),
    Both(4, 2, TakeSwitch<&I::pageBellOn>, PutSwitch<&I::pageBellOn>),
    Both(6, 2, TakeSwitch<&I::callerAlarmOn>, PutSwitch<&I::callerAlarmOn>),
    Both(8, 1, TakeShown<&I::sysopNext>, PutOneCharacter<&I::sysopNext>),
    Both(9, 2, TakeErrorCorrection),
    Both(11, 1, TakeColour, PutOneCharacter<&I::graphicsModeText>),
    Kept(12, 1, CarryForm::kText, PutKept),
    Both(13, 5, TakeShown<&I::portRateText>),
    Both(18, 5, TakeConnect),
    Both(23, 2, TakeRecordNumber),
    Both(25, 15, TakeShown<&I::firstName>),
    PcbSysOnly(40, 12, TakePassword),
    Both(52, 2, TakeWord<&I::callTimeMinute>),
    PcbSysOnly(54, 2, TakeWord<&I::minutesOnCall>, PutWord<&I::minutesOnCall>),
    Both(56, 5, TakeCallTime),
    Kept(61, 2, CarryForm::kWord),
    Kept(63, 2, CarryForm::kWordTimes1024, PutKept),
    Kept(65, 1, CarryForm::kText),
    Kept(80, 4, CarryForm::kText, PutKeptOfPcboardSys, true),
    PcbSysOnly(84, 25, TakeShown<&I::userName>),
    {109, 2, false, CarryForm::kNone, TakeWord<&I::minutesGranted>, PutWord<&I::minutesRemaining>},
    Both(111, 1, TakeByte<&I::nodeNumber>),
    Both(125, 1, TakePortDigit),
};

}  // namespace

bool TakePcbSysFields(CallerInfo& info, PcbReader reader) {
  // Takes only the rows meant for `reader`: rows marked PcbSysOnly are skipped for the USERS.SYS
  // reader.
  TakeByMap(info, info.pcbSysImage, kFields, reader);
  // The BBS has no connection for this node: nothing to run a door for.
  return !info.connectText.empty();
}

DropFileRead ReadPcboardSys(CallerInfo& info, platform::Clock& clock) {
  // The kind is set before anything can fail, so a fault still leaves the record marked as
  // PCBOARD.SYS.
  info.dropFileKind = DropFileKind::kPcboardSys;
  // The carried maps are cleared so that values from an earlier read cannot be written back into
  // this caller's records.
  info.carriedText.clear();
  info.carriedNumber.clear();
  // Reads record 1 of 128 bytes. Faults carry place 50.
  info.pcbSysImage = platform::ReadOneRecord(clock, info.dropFilePath, kPcbSysLength, 1, kPcbSysCheckLine);
  // On no connection neither PCBOARD.DAT nor the user file is read.
  if (!TakePcbSysFields(info, PcbReader::kPcboardSys)) return DropFileRead::kNoConnection;
  // PCBOARD.DAT must come before the user record, because it gives the user file's path.
  ReadPcboardDat(info);
  ReadPcbUserRecord(info, clock, PcbReader::kPcboardSys);
  return DropFileRead::kRead;
}

void WritePcbSysRecord(const CallerInfo& info, platform::Clock& clock, const std::string& path) {
  // A record of any other size means nothing was read. Writing would then put fields into an empty
  // image, so this throws instead.
  if (info.pcbSysImage.size() != kPcbSysLength) {
    throw platform::Fault(platform::kFaultBadRecordNumber, 0, "no PCBOARD.SYS record was read to write back");
  }
  // The fields are put into the kept image and the result rewrites record 1 in place.
  platform::RewriteOneRecord(clock, path, kPcbSysLength, 1, PutByMap(info, clock, info.pcbSysImage, kFields));
}

void WritePcboardSys(const CallerInfo& info, platform::Clock& clock) {
  // The user record goes first, so a fault there leaves PCBOARD.SYS as the BBS wrote it.
  WritePcbUserRecord(info, clock);
  WritePcbSysRecord(info, clock, info.dropFilePath);
}

}  // namespace tovrak
