#include "dropfiles/tri_bbs.h"

#include <string>

#include "core/text_util.h"
#include "dropfiles/drop_file_lines.h"
#include "dropfiles/drop_file_lines_writer.h"
#include "dropfiles/line_map.h"

namespace tovrak {

namespace {

using I = CallerInfo;
using namespace line_map;

constexpr const char* kLastCallDate = "01-01-80";  // the format has none

// The lines are read with their blanks: a switch is yes for a Y among blanks.
bool YesAmongBlanks(const DropFileLines& lines, int line) { return Trim(lines.Text(line)) == "Y"; }

void ReadUserName(CallerInfo& info, const DropFileLines& lines, int line) {
  info.userName = lines.Field(line);
  const size_t blank = info.userName.find(' ');
  if (blank != std::string::npos) info.firstName = info.userName.substr(0, blank);
}

void ReadKeptTrimmed(CallerInfo& info, const DropFileLines& lines, int line) {
  info.carriedText[line] = Trim(lines.Text(line));
}

void ReadAnsi(CallerInfo& info, const DropFileLines& lines, int line) {
  info.ansiOn = YesAmongBlanks(lines, line);
}

void ReadErrorCorrection(CallerInfo& info, const DropFileLines& lines, int line) {
  info.errorCorrected = YesAmongBlanks(lines, line);
}

// "0" for a caller at the console; the port's rate then "0" too.
void ReadConnect(CallerInfo& info, const DropFileLines& lines, int line) {
  info.connectText = lines.Text(line) == "0" ? "LOCAL" : lines.Field(line);
}

void ReadPortRate(CallerInfo& info, const DropFileLines& lines, int line) {
  info.portRateText = lines.Text(line) == "0" ? info.connectText : lines.Field(line);
}

// The sysop, first name and last name parted by a blank; it replaces the
// sysop's name of the configuration.
void ReadSysop(CallerInfo& info, const DropFileLines& lines, int line) {
  info.sysopName = Trim(BlankControls(lines.Text(line)));
  const size_t blank = info.sysopName.find(' ');
  if (blank == std::string::npos) return;
  info.sysopFirstName = info.sysopName.substr(0, blank);
  info.sysopLastName = info.sysopName.substr(blank + 1);
}

// Every line: the door's own fields, and the lines kept to go back to the BBS
// as read (line 5 without the blanks around it).
constexpr MapLine kLines[] = {
    {1, LineCarry::kNone, ReadRecordNumber, WriteNumber<&I::userRecordNumber>},
    {2, LineCarry::kNone, ReadUserName, WriteText<&I::userName>},
    AsIs<&I::password>(3),
    Number32<&I::securityLevel>(4),
    Kept(5, LineCarry::kText, ReadKeptTrimmed),
    {6, LineCarry::kNone, ReadAnsi, WriteFlag<&I::ansiOn>},
    MinutesLeft(7),
    Shown<&I::homePhone>(8),
    Shown<&I::city>(9),
    Kept(10, LineCarry::kText),
    Number16<&I::nodeNumber>(11),
    Number16<&I::comPort>(12),
    {13, LineCarry::kNone, ReadConnect, WriteLocalAsZero<&I::connectText>},
    {14, LineCarry::kNone, ReadPortRate, WriteLocalAsZero<&I::portRateText>},
    Kept(15, LineCarry::kText),
    {16, LineCarry::kNone, ReadErrorCorrection, WriteFlag<&I::errorCorrected>},
    Kept(17, LineCarry::kText),
    {18, LineCarry::kNone, ReadSysop, WriteText<&I::sysopName>},
};

}  // namespace

DropFileRead ReadTriBbs(CallerInfo& info, platform::Clock& clock) {
  info.dropFileKind = DropFileKind::kTriBbs;
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kTriBbsLines, kTriBbsCheckLine, false);
  ReadByMap(info, lines, kLines);
  info.timesOn = 1;
  info.lastCallDate = kLastCallDate;
  info.localScreenOn = true;
  CallTimeFromClock(info, clock);
  return DropFileRead::kRead;
}

void WriteTriBbs(const CallerInfo& info, platform::Clock&) {
  ReplaceDropFile(info, WriteByMap(info, kLines, kTriBbsLines));
}

}  // namespace tovrak
