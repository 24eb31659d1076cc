#include "dropfiles/door_sys.h"

#include <string>

#include "core/numeric_value.h"
#include "core/text_util.h"
#include "dropfiles/drop_file_lines.h"
#include "dropfiles/drop_file_lines_writer.h"
#include "dropfiles/line_map.h"
#include "dropfiles/port_rule.h"

namespace tovrak {

namespace {

using I = CallerInfo;
using namespace line_map;

constexpr int kShortFile = 32;
constexpr int kWithLine33 = 33;

void ReadPort(CallerInfo& info, const DropFileLines& lines, int line) {
  info.portText = lines.Field(line);
  if (ToUpper(info.portText) == "LOCAL") info.portText = "COM0:";
}

// mm-dd-yy from the line's first two characters, its 4th and 5th and its
// last two, whatever separators it used.
void ReadCallDate(CallerInfo& info, const DropFileLines& lines, int line) {
  const std::string text = lines.Field(line);
  if (text.empty()) {
    info.lastCallDate = "";
    return;
  }
  const std::string middle = text.size() > 3 ? text.substr(3, 2) : "";
  const std::string last = text.size() > 2 ? text.substr(text.size() - 2) : text;
  info.lastCallDate = text.substr(0, 2) + "-" + middle + "-" + last;
}

// The seconds left agree with the minutes left of line 19 where the BBS
// wrote a number; any other text goes back as it was read.
std::string WriteSecondsLeft(const CallerInfo& info, int line) {
  const std::string read = CarriedText(info, line);
  return IsWholeNumber(read) ? std::to_string(int32_t{info.minutesRemaining} * 60) : read;
}

void ReadGraphics(CallerInfo& info, const DropFileLines& lines, int line) {
  info.graphicsModeText = ToUpper(lines.Field(line));
  const bool colour = info.graphicsModeText == "GR" || info.graphicsModeText == "RIP";
  info.colourOn = colour;
}

std::string WriteTrimmedLeft(const CallerInfo& info, int line) { return TrimLeft(CarriedText(info, line)); }

// Every line: the door's own fields, and the lines kept to go back to the BBS
// as read (lines 2 and 40 are also read into fields).
constexpr MapLine kLines[] = {
    {1, LineCarry::kNone, ReadPort, WriteText<&I::portText>},
    Kept(2, LineCarry::kText, ReadShown<&I::connectText>),
    Kept(3, LineCarry::kNumber16),
    Number16<&I::nodeNumber>(4),
    Shown<&I::portRateText>(5),
    Flag<&I::localScreenOn>(6),
    Flag<&I::printerOn>(7),
    Flag<&I::pageBellOn>(8),
    Flag<&I::callerAlarmOn>(9),
    Shown<&I::userName>(10),
    Shown<&I::city>(11),
    Shown<&I::homePhone>(12),
    Shown<&I::dataPhone>(13),
    AsIs<&I::password>(14),
    Number32<&I::securityLevel>(15),
    Number16<&I::timesOn>(16),
    {17, LineCarry::kNone, ReadCallDate, WriteText<&I::lastCallDate>},
    {18, LineCarry::kText, nullptr, WriteSecondsLeft},
    MinutesLeft(19),
    {20, LineCarry::kNone, ReadGraphics, WriteText<&I::graphicsModeText>},
    Kept(21, LineCarry::kNumber16),
    Kept(22, LineCarry::kText),
    Kept(23, LineCarry::kText),
    {24, LineCarry::kText, nullptr, WriteTrimmedLeft},
    Kept(25, LineCarry::kText),
    {26, LineCarry::kNone, ReadRecordNumber, WriteNumber<&I::userRecordNumber>},
    Kept(27, LineCarry::kText),
    Number32<&I::uploads>(28),
    Number32<&I::downloads>(29),
    Kept(30, LineCarry::kNumber32),
    Kept(31, LineCarry::kNumber32),
    Kept(32, LineCarry::kText),
    Kept(33, LineCarry::kText),
    Kept(34, LineCarry::kText),
    Kept(35, LineCarry::kText),
    Shown<&I::alias>(36),
    Kept(37, LineCarry::kText),
    Flag<&I::errorCorrected>(38),
    Kept(39, LineCarry::kText),
    Kept(40, LineCarry::kText, ReadFlag<&I::recordLockingOn>),
    Kept(41, LineCarry::kNumber16),
    Kept(42, LineCarry::kNumber16),
    Kept(43, LineCarry::kText),
    Shown<&I::callTimeText>(44),
    Kept(45, LineCarry::kText),
    Kept(46, LineCarry::kNumber32),
    Kept(47, LineCarry::kNumber32),
    Kept(48, LineCarry::kNumber32),
    Kept(49, LineCarry::kNumber32),
    Kept(50, LineCarry::kText),
    Kept(51, LineCarry::kNumber16),
    Kept(52, LineCarry::kNumber32),
};

// A file without the call time gets the clock's.
void TakeCallMinute(CallerInfo& info, platform::Clock& clock) {
  if (info.callTimeText.empty()) {
    CallTimeFromClock(info, clock);
  } else {
    info.callTimeMinute = CallTimeMinute(info.callTimeText);
  }
}

// 32 lines, 33 when line 33 carried text, all 52 when line 34 did. Line 33 is
// then written even when empty, so that line 34 never moves up into its place.
int LineCount(const CallerInfo& info) {
  if (!CarriedText(info, 34).empty()) return kDoorSysLines;
  if (!CarriedText(info, 33).empty()) return kWithLine33;
  return kShortFile;
}

}  // namespace

DropFileRead ReadDoorSys(CallerInfo& info, platform::Clock& clock) {
  info.dropFileKind = DropFileKind::kDoorSys;
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kDoorSysLines, kDoorSysCheckLine);
  ReadByMap(info, lines, kLines);
  TakeCallMinute(info, clock);
  // After line 2, whose text would otherwise replace the "LOCAL" the rule sets.
  ApplyPortRule(info);
  return DropFileRead::kRead;
}

void WriteDoorSys(const CallerInfo& info, platform::Clock&) {
  ReplaceDropFile(info, WriteByMap(info, kLines, LineCount(info)));
}

}  // namespace tovrak
