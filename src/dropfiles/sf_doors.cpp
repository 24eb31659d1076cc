#include "dropfiles/sf_doors.h"

#include "dropfiles/check_drop_file.h"
#include "core/numeric_value.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

constexpr int16_t kSfDoorsType = 7;
constexpr int kCheckLine = 120;
constexpr int kLogonSecondsLine = 15;

// The lines the door keeps only to write them back. Line 10 is also read
// into the switches, but goes back to the BBS as read.
constexpr CarriedLine kCarriedLines[] = {
    {8, LineCarry::kNumber32},  {9, LineCarry::kText},      {10, LineCarry::kText},     {14, LineCarry::kNumber16},
    {15, LineCarry::kNumber32}, {16, LineCarry::kNumber32}, {17, LineCarry::kText},     {18, LineCarry::kText},
    {19, LineCarry::kText},     {20, LineCarry::kText},     {22, LineCarry::kText},     {23, LineCarry::kText},
    {25, LineCarry::kNumber32}, {26, LineCarry::kNumber32}, {27, LineCarry::kNumber32}, {28, LineCarry::kNumber32},
    {29, LineCarry::kNumber32}, {30, LineCarry::kNumber32}, {33, LineCarry::kText},
};

// What the format does not give: the date and time of the door's start, one call.
void TakeDefaults(Door& door) {
  CallerInfo& info = door.run.info;
  info.localScreenOn = -1;
  info.lastCallDate = DateFromClock(door);
  CallTimeFromClock(door);
  info.timesOn = 1;
}

void TakeCaller(CallerInfo& info, const DropFileLines& lines) {
  info.userRecordNumber = lines.Number32(1);
  info.userName = lines.Field(2);
  info.password = lines.Text(3);
  info.firstName = lines.Field(4);
  info.securityLevel = lines.Number32(11);
  info.uploads = lines.Number32(12);
  info.downloads = lines.Number32(13);
  info.homePhone = lines.Field(31);
  info.city = lines.Field(32);
}

void TakeConnection(CallerInfo& info, const DropFileLines& lines) {
  info.connectText = lines.Number32(5) == 0 ? "LOCAL" : lines.Field(5);
  info.comPort = lines.Number16(6);
  info.minutesGranted = lines.Number16(7);
  if (ToUpper(lines.Text(10)) == "TRUE") {
    info.ansiOn = -1;
    info.colourOn = -1;
  }
  if (ToUpper(lines.Text(21)) == "TRUE") info.errorCorrected = 1;
  info.nodeNumber = lines.Number16(24);
}

}  // namespace

LineCarry SfDoorsCarried(int line) { return CarriedAs(kCarriedLines, line); }

std::string SfDoorsCallTime(int32_t seconds) {
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds % 3600 / 60);
}

void ReadSfDoors(Door& door) {
  CallerInfo& info = door.run.info;
  info.dropFileType = kSfDoorsType;
  CheckDropFile(door, info.dropFilePath, kCheckLine);
  TakeDefaults(door);
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kSfDoorsLines, kCheckLine);
  lines.Carry(info, kCarriedLines);
  TakeCaller(info, lines);
  TakeConnection(info, lines);
  // Only the text: the minute of the call stays that of the door's start.
  info.callTimeText = SfDoorsCallTime(lines.Number32(kLogonSecondsLine));
}

}  // namespace tovrak
