#include "dropfiles/tri_bbs.h"

#include <string>

#include "dropfiles/check_drop_file.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

constexpr int16_t kTriBbsType = 10;
constexpr int kCheckLine = 73;
constexpr int kTrimmedCarriedLine = 5;
constexpr const char* kLastCallDate = "01-01-80";  // the format has none

// The lines the door keeps only to write them back.
constexpr CarriedLine kCarriedLines[] = {
    {5, LineCarry::kText}, {10, LineCarry::kText}, {15, LineCarry::kText}, {17, LineCarry::kText},
};

bool IsYes(const DropFileLines& lines, int line) { return Trim(lines.Text(line)) == "Y"; }

void TakeCaller(CallerInfo& info, const DropFileLines& lines) {
  info.userRecordNumber = lines.Number32(1);
  // Record 1 is taken as the sysop.
  info.isSysop = info.userRecordNumber == 1 ? 1 : 0;
  info.userName = lines.Field(2);
  const size_t blank = info.userName.find(' ');
  // Without a blank, firstName keeps its earlier value; a leading blank gives an empty first name.
  if (blank != std::string::npos) info.firstName = info.userName.substr(0, blank);
  info.password = lines.Text(3);
  info.securityLevel = lines.Number32(4);
  info.minutesGranted = lines.Number16(7);
  info.homePhone = lines.Field(8);
  info.city = lines.Field(9);
  info.timesOn = 1;
  info.lastCallDate = kLastCallDate;
}

// Line 13 gives "0" for a caller at the console; line 14 then "0" for the
// port's rate too.
void TakeConnection(CallerInfo& info, const DropFileLines& lines) {
  // Only an exact "Y" after trimming counts, so "y" is no.
  info.ansiOn = IsYes(lines, 6) ? int16_t{-1} : int16_t{0};
  info.nodeNumber = lines.Number16(11);
  info.comPort = lines.Number16(12);
  info.connectText = lines.Text(13) == "0" ? "LOCAL" : lines.Field(13);
  // A "0" rate copies the connect text, so a console call gives "LOCAL" in both fields.
  info.portRateText = lines.Text(14) == "0" ? info.connectText : lines.Field(14);
  info.errorCorrected = IsYes(lines, 16) ? int16_t{-1} : int16_t{0};
}

// Line 18 names the sysop, first name and last name parted by a blank.
void TakeSysop(CallerInfo& info, const DropFileLines& lines) {
  info.sysopName = Trim(BlankControls(lines.Text(18)));
  const size_t blank = info.sysopName.find(' ');
  // A name without a blank leaves the sysop's first and last names as they were before the read.
  if (blank == std::string::npos) return;
  info.sysopFirstName = info.sysopName.substr(0, blank);
  info.sysopLastName = info.sysopName.substr(blank + 1);
}

}  // namespace

LineCarry TriBbsCarried(int line) { return CarriedAs(kCarriedLines, line); }

void ReadTriBbs(Door& door) {
  CallerInfo& info = door.run.info;
  info.dropFileType = kTriBbsType;
  CheckDropFile(door, info.dropFilePath, kCheckLine);
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kTriBbsLines, kCheckLine, false);
  lines.Carry(info, kCarriedLines);
  // Carry stored the untrimmed line first; only this line is replaced by its trimmed text.
  info.carriedText[kTrimmedCarriedLine] = Trim(lines.Text(kTrimmedCarriedLine));
  TakeCaller(info, lines);
  TakeConnection(info, lines);
  TakeSysop(info, lines);
  info.localScreenOn = -1;
  CallTimeFromClock(door);
}

}  // namespace tovrak
