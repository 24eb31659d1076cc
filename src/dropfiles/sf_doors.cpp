#include "dropfiles/sf_doors.h"

#include <string>

#include "core/text_util.h"
#include "dropfiles/drop_file_lines.h"
#include "dropfiles/drop_file_lines_writer.h"
#include "dropfiles/line_map.h"

namespace tovrak {

namespace {

using I = CallerInfo;
using namespace line_map;

constexpr int kShortFile = 32;

// What the format does not give: the date and time of the door's start, one call.
void TakeDefaults(CallerInfo& info, platform::Clock& clock) {
  info.localScreenOn = true;
  info.lastCallDate = DateFromClock(clock);
  CallTimeFromClock(info, clock);
  info.timesOn = 1;
}

void ReadConnect(CallerInfo& info, const DropFileLines& lines, int line) {
  info.connectText = lines.Number32(line) == 0 ? "LOCAL" : lines.Field(line);
}

void ReadAnsi(CallerInfo& info, const DropFileLines& lines, int line) {
  if (ToUpper(lines.Text(line)) != "TRUE") return;
  info.ansiOn = true;
  info.colourOn = true;
}

// Only the text: the minute of the call stays that of the door's start.
void ReadLogonTime(CallerInfo& info, const DropFileLines& lines, int line) {
  info.callTimeText = SfDoorsCallTime(lines.Number32(line));
}

void ReadErrorCorrection(CallerInfo& info, const DropFileLines& lines, int line) {
  if (ToUpper(lines.Text(line)) == "TRUE") info.errorCorrected = true;
}

std::string WriteErrorCorrection(const CallerInfo& info, int) { return info.errorCorrected ? "TRUE" : "FALSE"; }

// Every line: the door's own fields, and the lines kept to go back to the BBS
// as read (lines 10 and 15 are also read into fields).
constexpr MapLine kLines[] = {
    Number32<&I::userRecordNumber>(1),
    Shown<&I::userName>(2),
    AsIs<&I::password>(3),
    Shown<&I::firstName>(4),
    {5, LineCarry::kNone, ReadConnect, WriteLocalAsZero<&I::connectText>},
    Number16<&I::comPort>(6),
    MinutesLeft(7),
    Kept(8, LineCarry::kNumber32),
    Kept(9, LineCarry::kText),
    Kept(10, LineCarry::kText, ReadAnsi),
    Number32<&I::securityLevel>(11),
    Number32<&I::uploads>(12),
    Number32<&I::downloads>(13),
    Kept(14, LineCarry::kNumber16),
    Kept(15, LineCarry::kNumber32, ReadLogonTime),
    Kept(16, LineCarry::kNumber32),
    Kept(17, LineCarry::kText),
    Kept(18, LineCarry::kText),
    Kept(19, LineCarry::kText),
    Kept(20, LineCarry::kText),
    {21, LineCarry::kNone, ReadErrorCorrection, WriteErrorCorrection},
    Kept(22, LineCarry::kText),
    Kept(23, LineCarry::kText),
    Number16<&I::nodeNumber>(24),
    Kept(25, LineCarry::kNumber32),
    Kept(26, LineCarry::kNumber32),
    Kept(27, LineCarry::kNumber32),
    Kept(28, LineCarry::kNumber32),
    Kept(29, LineCarry::kNumber32),
    Kept(30, LineCarry::kNumber32),
    Shown<&I::homePhone>(31),
    Shown<&I::city>(32),
    Kept(33, LineCarry::kText),
};

}  // namespace

std::string SfDoorsCallTime(int32_t seconds) {
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds % 3600 / 60);
}

DropFileRead ReadSfDoors(CallerInfo& info, platform::Clock& clock) {
  info.dropFileKind = DropFileKind::kSfDoors;
  TakeDefaults(info, clock);
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kSfDoorsLines, kSfDoorsCheckLine);
  ReadByMap(info, lines, kLines);
  return DropFileRead::kRead;
}

void WriteSfDoors(const CallerInfo& info, platform::Clock&) {
  const int count = CarriedText(info, kSfDoorsLines).empty() ? kShortFile : kSfDoorsLines;
  ReplaceDropFile(info, WriteByMap(info, kLines, count));
}

}  // namespace tovrak
