#include "dropfiles/user_info.h"

#include "dropfiles/check_drop_file.h"
#include "dropfiles/door_sys.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

constexpr int16_t kUserInfoType = 8;
constexpr int kCheckLine = 75;
constexpr size_t kCallTimeLength = 5;

// The lines the door keeps only to write them back. Line 6 is also read into
// the call time, but goes back to the BBS as read.
constexpr CarriedLine kCarriedLines[] = {
    {3, LineCarry::kText},      {4, LineCarry::kText},      {6, LineCarry::kText},      {7, LineCarry::kText},
    {9, LineCarry::kText},      {10, LineCarry::kNumber16}, {11, LineCarry::kNumber16}, {12, LineCarry::kText},
    {13, LineCarry::kNumber16}, {14, LineCarry::kText},     {16, LineCarry::kText},     {17, LineCarry::kNumber32},
    {18, LineCarry::kNumber32}, {19, LineCarry::kText},
};

}  // namespace

LineCarry UserInfoCarried(int line) { return CarriedAs(kCarriedLines, line); }

void ReadUserInfo(Door& door) {
  CallerInfo& info = door.run.info;
  info.dropFileType = kUserInfoType;
  CheckDropFile(door, info.dropFilePath, kCheckLine);
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kUserInfoLines, kCheckLine);
  lines.Carry(info, kCarriedLines);
  info.userName = lines.Field(1);
  info.connectText = lines.Field(2);
  info.errorCorrected = lines.Text(5) == "Y" ? 1 : 0;
  info.callTimeText = Trim(lines.Field(6).substr(0, kCallTimeLength));
  info.callTimeMinute = CallTimeMinute(info.callTimeText);
  info.minutesGranted = lines.Number16(8);
  info.alias = lines.Field(15);
}

}  // namespace tovrak
