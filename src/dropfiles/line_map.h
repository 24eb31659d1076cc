// The common rows of a text drop file's line map: a field of CallerInfo read
// from its line and written back to it, named once with its line number.
#pragma once

#include <string>

#include "core/caller_info.h"
#include "core/text_util.h"
#include "dropfiles/drop_file_lines.h"
#include "dropfiles/drop_file_lines_writer.h"

namespace tovrak::line_map {

// Readers: the line shown (control characters blanked), as it is, or as a
// number of 16 or 32 bits; a flag, yes only for an upper-case Y.
template <auto Field>
void ReadShown(CallerInfo& info, const DropFileLines& lines, int line) {
  info.*Field = lines.Field(line);
}
template <auto Field>
void ReadAsIs(CallerInfo& info, const DropFileLines& lines, int line) {
  info.*Field = lines.Text(line);
}
template <auto Field>
void ReadNumber16(CallerInfo& info, const DropFileLines& lines, int line) {
  info.*Field = lines.Number16(line);
}
template <auto Field>
void ReadNumber32(CallerInfo& info, const DropFileLines& lines, int line) {
  info.*Field = lines.Number32(line);
}
template <auto Field>
void ReadFlag(CallerInfo& info, const DropFileLines& lines, int line) {
  info.*Field = lines.Text(line) == "Y";
}

// Writers: the text, the number in decimal, a flag as Y or N.
template <auto Field>
std::string WriteText(const CallerInfo& info, int) {
  return info.*Field;
}
template <auto Field>
std::string WriteNumber(const CallerInfo& info, int) {
  return std::to_string(info.*Field);
}
template <auto Field>
std::string WriteFlag(const CallerInfo& info, int) {
  return YesNoText(info.*Field);
}

// A number the BBS writes as "0" for a caller at its console.
template <auto Field>
std::string WriteLocalAsZero(const CallerInfo& info, int) {
  return info.*Field == "LOCAL" ? "0" : info.*Field;
}
// A kept line written back without the blanks around it.
inline std::string WriteKeptTrimmed(const CallerInfo& info, int line) { return Trim(CarriedText(info, line)); }

// The caller's record number (whole: BBS user files outgrow 16 bits); record
// 1 is the sysop.
inline void ReadRecordNumber(CallerInfo& info, const DropFileLines& lines, int line) {
  info.userRecordNumber = lines.Number32(line);
  info.isSysop = info.userRecordNumber == 1;
}
// The call time from the line's first five characters, and its minute.
inline void ReadCallTime(CallerInfo& info, const DropFileLines& lines, int line) {
  constexpr size_t kCallTimeLength = 5;
  info.callTimeText = Trim(lines.Field(line).substr(0, kCallTimeLength));
  info.callTimeMinute = CallTimeMinute(info.callTimeText);
}

// Rows: a text field both ways (shown or as it is), a number both ways, a
// flag both ways, and a line kept to be written back as read (which may also
// be read into a field).
template <auto Field>
constexpr MapLine Shown(int line) {
  return {line, LineCarry::kNone, ReadShown<Field>, WriteText<Field>};
}
template <auto Field>
constexpr MapLine AsIs(int line) {
  return {line, LineCarry::kNone, ReadAsIs<Field>, WriteText<Field>};
}
template <auto Field>
constexpr MapLine Number16(int line) {
  return {line, LineCarry::kNone, ReadNumber16<Field>, WriteNumber<Field>};
}
template <auto Field>
constexpr MapLine Number32(int line) {
  return {line, LineCarry::kNone, ReadNumber32<Field>, WriteNumber<Field>};
}
template <auto Field>
constexpr MapLine Flag(int line) {
  return {line, LineCarry::kNone, ReadFlag<Field>, WriteFlag<Field>};
}
// The minutes the BBS grants, written back as the minutes left.
constexpr MapLine MinutesLeft(int line) {
  return {line, LineCarry::kNone, ReadNumber16<&CallerInfo::minutesGranted>, WriteNumber<&CallerInfo::minutesRemaining>};
}
constexpr MapLine Kept(int line, LineCarry carry, ReadLine read = nullptr) { return {line, carry, read, nullptr}; }

}  // namespace tovrak::line_map
