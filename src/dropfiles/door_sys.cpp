/*
 * Reads DOOR.SYS into the door's CallerInfo. ReadDoorSys first checks that the file exists, then
 * reads kDoorSysLines lines. It stores the carried lines, then fills the connection, switch,
 * caller and time fields in that order, and runs ApplyPortRule last. kCarriedLines, reached
 * through DoorSysCarried, tells the write-back how each line kept only for it was stored.
 * CallTimeMinute turns an "hh:mm" text into minutes after midnight, both for this reader and for
 * other callers.
 */
#include "dropfiles/door_sys.h"

#include <string>

#include "dropfiles/check_drop_file.h"
#include "dropfiles/drop_file_lines.h"
#include "dropfiles/port_rule.h"
#include "core/numeric_value.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

constexpr int16_t kDoorSysType = 3;
// This is the place reported when the file is missing or cannot be read; a missing file gives
// Fault 53 at place 30.
constexpr int kCheckLine = 30;

// The lines the door keeps only to write them back. Lines 2 and 40 are also
// read into fields, but go back to the BBS as read.
constexpr CarriedLine kCarriedLines[] = {
    {2, LineCarry::kText},      {3, LineCarry::kNumber16},  {18, LineCarry::kText},     {21, LineCarry::kNumber16},
    {22, LineCarry::kText},     {23, LineCarry::kText},     {24, LineCarry::kText},     {25, LineCarry::kText},
    {27, LineCarry::kText},     {30, LineCarry::kNumber32}, {31, LineCarry::kNumber32}, {32, LineCarry::kText},
    {33, LineCarry::kText},     {34, LineCarry::kText},     {35, LineCarry::kText},     {37, LineCarry::kText},
    {39, LineCarry::kText},     {40, LineCarry::kText},     {41, LineCarry::kNumber16}, {42, LineCarry::kNumber16},
    {43, LineCarry::kText},     {45, LineCarry::kText},     {46, LineCarry::kNumber32}, {47, LineCarry::kNumber32},
    {48, LineCarry::kNumber32}, {49, LineCarry::kNumber32}, {50, LineCarry::kText},     {51, LineCarry::kNumber16},
    {52, LineCarry::kNumber32},
};

// A switch line: only an upper-case Y is yes.
int16_t YesFlag(const DropFileLines& lines, int line) { return lines.Text(line) == "Y" ? int16_t{-1} : int16_t{0}; }

// mm-dd-yy from the line's first two characters, its 4th and 5th and its
// last two, whatever separators it used.
std::string CallDate(const std::string& text) {
  if (text.empty()) return "";
  // For example, "12/31/1999" gives "12", "31" and "99", so "12-31-99". A text of three characters
  // or fewer has no middle part.
  const std::string middle = text.size() > 3 ? text.substr(3, 2) : "";
  // A one-character text serves as both first and last part, so "7" gives "7--7".
  const std::string last = text.size() > 2 ? text.substr(text.size() - 2) : text;
  return text.substr(0, 2) + "-" + middle + "-" + last;
}

void TakeConnection(CallerInfo& info, const DropFileLines& lines) {
  info.portText = lines.Field(1);
  // "local" in any case becomes COM0:, so ApplyPortRule sees every local caller in the same form.
  if (ToUpper(info.portText) == "LOCAL") info.portText = "COM0:";
  info.connectText = lines.Field(2);
  info.nodeNumber = lines.Number16(4);
  info.portRateText = lines.Field(5);
  info.errorCorrected = lines.Text(38) == "Y" ? 1 : 0;
}

void TakeSwitches(CallerInfo& info, const DropFileLines& lines) {
  info.localScreenOn = YesFlag(lines, 6);
  info.printerOn = YesFlag(lines, 7);
  info.pageBellOn = YesFlag(lines, 8);
  info.callerAlarmOn = YesFlag(lines, 9);
  // The text is upper-cased before the comparison, so "rip" is stored as "RIP" and turns colour
  // on; "ng" stays off.
  info.graphicsModeText = ToUpper(lines.Field(20));
  const bool colour = info.graphicsModeText == "GR" || info.graphicsModeText == "RIP";
  info.colourOn = colour ? int16_t{-1} : int16_t{0};
  info.recordLockingOn = lines.Text(40) == "Y" ? 1 : 0;
}

void TakeCaller(CallerInfo& info, const DropFileLines& lines) {
  info.userName = lines.Field(10);
  info.city = lines.Field(11);
  info.homePhone = lines.Field(12);
  info.dataPhone = lines.Field(13);
  // The password uses Text, not Field, so it keeps control characters that the shown fields have
  // blanked.
  info.password = lines.Text(14);
  info.securityLevel = lines.Number32(15);
  info.timesOn = lines.Number16(16);
  info.lastCallDate = CallDate(lines.Field(17));
  // The record number stays whole: BBS user files outgrow 16 bits.
  info.userRecordNumber = lines.Number32(26);
  // Only record 1 is taken as the sysop.
  info.isSysop = info.userRecordNumber == 1 ? 1 : 0;
  info.uploads = lines.Number32(28);
  info.downloads = lines.Number32(29);
  info.alias = lines.Field(36);
}

void TakeTimes(Door& door, const DropFileLines& lines) {
  CallerInfo& info = door.run.info;
  info.minutesGranted = lines.Number16(19);
  info.callTimeText = lines.Field(44);
  if (info.callTimeText.empty()) {
    CallTimeFromClock(door);
  } else {
    info.callTimeMinute = CallTimeMinute(info.callTimeText);
  }
}

}  // namespace

LineCarry DoorSysCarried(int line) { return CarriedAs(kCarriedLines, line); }

int16_t CallTimeMinute(std::string_view callTime) {
  const std::string_view first = callTime.substr(0, 2);
  const std::string_view last = callTime.size() > 2 ? callTime.substr(callTime.size() - 2) : callTime;
  // For example, "14:35" gives 14 * 60 + 35 = 875. The sum is formed in 64 bits and clamped to
  // int16_t, so a huge hour cannot wrap.
  return ClampTo16(int64_t{NumericValue(first)} * 60 + NumericValue(last));
}

void ReadDoorSys(Door& door) {
  CallerInfo& info = door.run.info;
  info.dropFileType = kDoorSysType;
  // This runs before any reading, so a missing file ends the run before anything is parsed.
  CheckDropFile(door, info.dropFilePath, kCheckLine);
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kDoorSysLines, kCheckLine);
  lines.Carry(info, kCarriedLines);
  TakeConnection(info, lines);
  TakeSwitches(info, lines);
  TakeCaller(info, lines);
  TakeTimes(door, lines);
  // After line 2, whose text would otherwise replace the "LOCAL" the rule sets.
  ApplyPortRule(info);
}

}  // namespace tovrak
