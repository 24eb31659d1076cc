/*
 * Reads and writes back the caller's record in the PCBoard user file through one table of field
 * offsets. Reading loads the whole record into info.pcbUserImage, then TakeByMap fills CallerInfo
 * from the fields the given reader reads. Writing needs that image: PutByMap overlays the table's
 * fields on it and the same record number is rewritten. For a USERS.SYS caller, several kept
 * fields take their value from a USERS.SYS offset.
 */
#include "dropfiles/pcboard_user.h"

#include "core/text_util.h"
#include "dropfiles/record_map.h"
#include "platform/fault.h"
#include "platform/files/record_file.h"
#include "platform/files/record_image.h"

namespace tovrak {

namespace {

using I = CallerInfo;
using namespace record_map;

// Gives empty when `from` is past the end; substr shortens `count` to what remains, so Part("991",
// 2, 2) is "1".
std::string Part(std::string_view text, size_t from, size_t count) {
  return from < text.size() ? std::string(text.substr(from, count)) : "";
}

void TakeDate(CallerInfo& info, Record record, const RecordField& field) {
  // A field that trims to nothing gives an empty date.
  info.lastCallDate = PcbDateText(BlankControls(platform::TextAt(record, field.offset, field.width)));
}

// PutText fits the result to the field width; the tests expect an empty date to become six blanks.
void PutDate(const CallerInfo& info, platform::Clock&, RecordImage& record, const RecordField& field) {
  platform::PutText(record, field.offset, field.width, PcbDateField(info.lastCallDate));
}

// A value the user file keeps for itself: for a USERS.SYS caller, USERS.SYS
// kept it instead, at offset `UsersSysOffset`.
template <int UsersSysOffset>
void PutKeptOrUsersSys(const CallerInfo& info, platform::Clock&, RecordImage& record, const RecordField& field) {
  // For example, offset 110 of a USERS.SYS caller is taken from the carried value at 149,
  // otherwise from 110 itself.
  const bool usersSys = info.dropFileKind == DropFileKind::kUsersSys;
  PutKeptFrom(info, record, field, usersSys ? UsersSysOffset : static_cast<int>(field.offset));
}

// Every field the door reads, writes back or keeps; most are read for a
// PCBOARD.SYS caller alone (for a USERS.SYS caller, USERS.SYS gives them).
constexpr RecordField kFields[] = {
    PcbSysOnly(25, 24, TakeShown<&I::city>, PutText<&I::city>),
    PcbSysOnly(61, 13, TakeShown<&I::dataPhone>, PutText<&I::dataPhone>),
    PcbSysOnly(74, 13, TakeShown<&I::homePhone>, PutText<&I::homePhone>),
    Both(87, 6, TakeDate, PutDate),
    Kept(98, 1, CarryForm::kText, PutKeptOrUsersSys<140>, true),
    Kept(99, 1, CarryForm::kText, PutKeptOrUsersSys<141>, true),
    Kept(101, 6, CarryForm::kText, PutKept),
    PcbSysOnly(107, 1, TakeByte<&I::securityLevel>, PutByte<&I::securityLevel>),
    PcbSysOnly(108, 2, TakeWord<&I::timesOn>, PutWord<&I::timesOn>),
    Kept(110, 1, CarryForm::kByte, PutKeptOrUsersSys<149>, true),
    PcbSysOnly(111, 2, TakeWord<&I::uploads>, PutWord<&I::uploads>),
    PcbSysOnly(113, 2, TakeWord<&I::downloads>, PutWord<&I::downloads>),
    Kept(123, 30, CarryForm::kText, PutKeptOrUsersSys<158>, true),
    Kept(183, 2, CarryForm::kWord, nullptr, true),
    Kept(185, 6, CarryForm::kText, PutKept),
};

}  // namespace

std::string PcbDateText(std::string_view yymmdd) {
  const std::string date = Trim(yymmdd);
  if (date.empty()) return "";
  // "991231" gives "12-31-99"; a short "99" gives "--99" because the missing parts are empty.
  return Part(date, 2, 2) + "-" + Part(date, 4, 2) + "-" + Part(date, 0, 2);
}

std::string PcbDateField(std::string_view date) {
  // "12-31-99" gives "99" + "12" + "31" = "991231"; input of two characters or fewer is repeated,
  // so "ab" gives "abab".
  const std::string last = date.size() > 2 ? std::string(date.substr(date.size() - 2)) : std::string(date);
  return last + Part(date, 0, 2) + Part(date, 3, 2);
}

void ReadPcbUserRecord(CallerInfo& info, platform::Clock& clock, PcbReader reader) {
  // The check line passed to ReadOneRecord depends on which drop-file reader asked for the record.
  const int place = reader == PcbReader::kPcboardSys ? kPcbSysCheckLine : kUsersSysCheckLine;
  info.pcbUserImage = platform::ReadOneRecord(clock, info.pcbUserFilePath, kPcbUserLength, info.userRecordNumber, place);
  TakeByMap(info, info.pcbUserImage, kFields, reader);
}

void WritePcbUserRecord(const CallerInfo& info, platform::Clock& clock) {
  // An image of any other size means no record was read; the write is refused before the file is
  // opened.
  if (info.pcbUserImage.size() != kPcbUserLength) {
    throw platform::Fault(platform::kFaultBadRecordNumber, 0, "no user file record was read to write back");
  }
  platform::RewriteOneRecord(clock, info.pcbUserFilePath, kPcbUserLength, info.userRecordNumber,
                             PutByMap(info, clock, info.pcbUserImage, kFields));
}

}  // namespace tovrak
