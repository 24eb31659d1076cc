/*
 * Reads a DOOR.SYS drop file into door.info. ReadDoorSys checks the file and reads its lines into
 * a Lines, which trims them and pads to kDoorSysLines. It first copies the carried lines as they
 * stand, then takes the connection, switch, caller and time fields, and applies the port rule
 * last. Numbers go through NumericValue, with 16-bit ones clamped; text shown on screen has its
 * control characters blanked.
 */
#include "getsys/door_sys.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "getsys/check_drop_file.h"
#include "getsys/port_rule.h"
#include "platform/dos_files.h"
#include "platform/fault.h"
#include "quorvax/numeric_value.h"
#include "quorvax/text_util.h"

namespace tovrak {

namespace {

constexpr int16_t kDoorSysType = 3;
// One place number for both faults, so a file that vanishes between the check and the read reports
// the same as one that was never there.
constexpr int kCheckLine = 30;

struct CarriedLine {
  int line;
  DoorSysCarry carry;
};

// The lines the door keeps only to write them back. Lines 2 and 40 are also
// read into fields, but go back to the BBS as read.
constexpr CarriedLine kCarriedLines[] = {
    {2, DoorSysCarry::kText},      {3, DoorSysCarry::kNumber16},  {18, DoorSysCarry::kText},
    {21, DoorSysCarry::kNumber16}, {22, DoorSysCarry::kText},     {23, DoorSysCarry::kText},
    {24, DoorSysCarry::kText},     {25, DoorSysCarry::kText},     {27, DoorSysCarry::kText},
    {30, DoorSysCarry::kNumber32}, {31, DoorSysCarry::kNumber32}, {32, DoorSysCarry::kText},
    {33, DoorSysCarry::kText},     {34, DoorSysCarry::kText},     {35, DoorSysCarry::kText},
    {37, DoorSysCarry::kText},     {39, DoorSysCarry::kText},     {40, DoorSysCarry::kText},
    {41, DoorSysCarry::kNumber16}, {42, DoorSysCarry::kNumber16}, {43, DoorSysCarry::kText},
    {45, DoorSysCarry::kText},     {46, DoorSysCarry::kNumber32}, {47, DoorSysCarry::kNumber32},
    {48, DoorSysCarry::kNumber32}, {49, DoorSysCarry::kNumber32}, {50, DoorSysCarry::kText},
    {51, DoorSysCarry::kNumber16}, {52, DoorSysCarry::kNumber32},
};

// The file's lines, blanks removed at both ends; index 0 holds line 1, and
// lines the file did not have are empty.
class Lines {
 public:
  // resize pads a short file with empty lines and drops any beyond kDoorSysLines, so Text is valid
  // for every line from 1 to kDoorSysLines.
  explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {
    lines_.resize(kDoorSysLines);
    for (std::string& line : lines_) line = Trim(line);
  }

  const std::string& Text(int line) const { return lines_[static_cast<size_t>(line - 1)]; }
  // A line that becomes a field shown on screen: control characters blanked.
  std::string Field(int line) const { return Trim(BlankControls(Text(line))); }
  int32_t Number32(int line) const { return NumericValue(Text(line)); }
  int16_t Number16(int line) const { return ClampTo16(NumericValue(Text(line))); }
  // The comparison is case-sensitive: only "Y" gives -1, so "y" or an empty line gives 0.
  int16_t YesFlag(int line) const { return Text(line) == "Y" ? int16_t{-1} : int16_t{0}; }

 private:
  std::vector<std::string> lines_;
};

// mm-dd-yy from the line's first two characters, its 4th and 5th and its
// last two, whatever separators it used.
std::string CallDate(const std::string& text) {
  // Example: "01/23/99" gives "01-23-99". A one-character "5" gives "5--5", since middle is empty
  // and last falls back to the whole text.
  if (text.empty()) return "";
  const std::string middle = text.size() > 3 ? text.substr(3, 2) : "";
  const std::string last = text.size() > 2 ? text.substr(text.size() - 2) : text;
  return text.substr(0, 2) + "-" + middle + "-" + last;
}

void CarryLines(CallerInfo& info, const Lines& lines) {
  // Cleared first, so no line from an earlier read survives.
  info.carriedText.clear();
  info.carriedNumber.clear();
  for (const CarriedLine& carried : kCarriedLines) {
    switch (carried.carry) {
      // Trimmed raw text, not Field, so the line goes back with its control characters.
      case DoorSysCarry::kText: info.carriedText[carried.line] = lines.Text(carried.line); break;
      case DoorSysCarry::kNumber16: info.carriedNumber[carried.line] = lines.Number16(carried.line); break;
      case DoorSysCarry::kNumber32: info.carriedNumber[carried.line] = lines.Number32(carried.line); break;
      case DoorSysCarry::kNone: break;
    }
  }
}

void TakeConnection(CallerInfo& info, const Lines& lines) {
  info.portText = lines.Field(1);
  // "LOCAL" in any case becomes "COM0:".
  if (ToUpper(info.portText) == "LOCAL") info.portText = "COM0:";
  info.connectText = lines.Field(2);
  info.nodeNumber = lines.Number16(4);
  info.portRateText = lines.Field(5);
  // 1 or 0 here, unlike YesFlag's -1 or 0.
  info.errorCorrected = lines.Text(38) == "Y" ? 1 : 0;
}

void TakeSwitches(CallerInfo& info, const Lines& lines) {
  info.localScreenOn = lines.YesFlag(6);
  info.printerOn = lines.YesFlag(7);
  info.pageBellOn = lines.YesFlag(8);
  info.callerAlarmOn = lines.YesFlag(9);
  info.graphicsModeText = ToUpper(lines.Field(20));
  // Compared after upper-casing, so "gr" and "rip" also turn colour on.
  const bool colour = info.graphicsModeText == "GR" || info.graphicsModeText == "RIP";
  info.colourOn = colour ? int16_t{-1} : int16_t{0};
  info.recordLockingOn = lines.Text(40) == "Y" ? 1 : 0;
}

void TakeCaller(CallerInfo& info, const Lines& lines) {
  info.userName = lines.Field(10);
  info.city = lines.Field(11);
  info.homePhone = lines.Field(12);
  info.dataPhone = lines.Field(13);
  // Raw text, so control characters in the password stay.
  info.password = lines.Text(14);
  info.securityLevel = lines.Number32(15);
  info.timesOn = lines.Number16(16);
  info.lastCallDate = CallDate(lines.Field(17));
  // The record number stays whole: BBS user files outgrow 16 bits.
  info.userRecordNumber = lines.Number32(26);
  // Only user record number 1 is the sysop.
  info.isSysop = info.userRecordNumber == 1 ? 1 : 0;
  info.uploads = lines.Number32(28);
  info.downloads = lines.Number32(29);
  info.alias = lines.Field(36);
}

void TakeTimes(Door& door, const Lines& lines) {
  CallerInfo& info = door.info;
  info.minutesGranted = lines.Number16(19);
  info.callTimeText = lines.Field(44);
  // An empty call time falls back to the door clock's current time as HH:MM.
  if (info.callTimeText.empty()) {
    const platform::WallTime now = door.clock.Now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
    info.callTimeText = text;
  }
  info.callTimeMinute = CallTimeMinute(info.callTimeText);
}

std::vector<std::string> ReadFileLines(const std::string& path) {
  const std::optional<std::string> found = platform::FindDosFile(path);
  // Gone since CheckDropFile looked: the same fault it reports.
  if (!found) throw platform::Fault(platform::kFaultFileNotFound, kCheckLine, "drop file " + path + " not found");
  return platform::ReadTextLines(*found, kDoorSysLines);
}

}  // namespace

// A linear search of kCarriedLines; any line not listed, such as 1 or 4, gives kNone.
DoorSysCarry DoorSysCarried(int line) {
  const auto* found = std::find_if(std::begin(kCarriedLines), std::end(kCarriedLines),
                                   [line](const CarriedLine& carried) { return carried.line == line; });
  return found == std::end(kCarriedLines) ? DoorSysCarry::kNone : found->carry;
}

// The first two characters are hours and the last two minutes, whatever lies between: "14:30"
// gives 14 * 60 + 30 = 870. The sum is formed in 64 bits before it is clamped.
int16_t CallTimeMinute(std::string_view callTime) {
  const std::string_view first = callTime.substr(0, 2);
  const std::string_view last = callTime.size() > 2 ? callTime.substr(callTime.size() - 2) : callTime;
  return ClampTo16(int64_t{NumericValue(first)} * 60 + NumericValue(last));
}

void ReadDoorSys(Door& door) {
  CallerInfo& info = door.info;
  // Set before the check, so the type is recorded even when the check throws.
  info.dropFileType = kDoorSysType;
  CheckDropFile(door, info.dropFilePath, kCheckLine);
  std::vector<std::string> read = ReadFileLines(info.dropFilePath);
  // The number of lines the file really had, taken before Lines pads them to kDoorSysLines.
  info.carriedLineCount = static_cast<int>(read.size());
  const Lines lines(std::move(read));
  CarryLines(info, lines);
  TakeConnection(info, lines);
  TakeSwitches(info, lines);
  TakeCaller(info, lines);
  TakeTimes(door, lines);
  // After line 2, whose text would otherwise replace the "LOCAL" the rule sets.
  ApplyPortRule(info);
}

}  // namespace tovrak
