#include "dropfiles/pcboard_sys.h"

#include <span>

#include "dropfiles/check_drop_file.h"
#include "dropfiles/pcboard_dat.h"
#include "dropfiles/pcboard_user.h"
#include "platform/record_file.h"
#include "platform/record_image.h"
#include "door/door_exit.h"
#include "door/local_message.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

using Record = std::span<const uint8_t>;
using platform::TextAt;
using platform::WordAt;

constexpr int16_t kPcboardSysType = 1;

constexpr CarriedField kCarriedBoth[] = {
    {12, 1, CarryForm::kText},
    {61, 2, CarryForm::kWord},
    {63, 2, CarryForm::kWordTimes1024},
    {65, 1, CarryForm::kText},
};
constexpr CarriedField kCarriedPcboardSysOnly[] = {
    {80, 4, CarryForm::kText},
};

int16_t MinusOneFlag(Record record, size_t offset) { return TextAt(record, offset, 2) == "-1" ? -1 : 0; }

// The BBS has no connection for this node: nothing to run a door for.
[[noreturn]] void EndWithoutConnection(Door& door) {
  LogForSysop(door.run, "PCBOARD.SYS " + door.run.info.dropFilePath + " has no connect speed: the door ends");
  throw DoorExit{1};
}

void TakeSwitches(CallerInfo& info, Record record) {
  info.localScreenOn = MinusOneFlag(record, 0);
  info.printerOn = MinusOneFlag(record, 2);
  info.pageBellOn = MinusOneFlag(record, 4);
  info.callerAlarmOn = MinusOneFlag(record, 6);
  info.sysopNext = ShownField(record, 8, 1);
  info.errorCorrected = MinusOneFlag(record, 9) == -1 ? 1 : 0;
  const bool colour = TextAt(record, 11, 1) == "Y";
  info.graphicsModeText.assign(1, colour ? 'Y' : 'N');
  info.colourOn = colour ? int16_t{-1} : int16_t{0};
}

// The port number is the digit at 125; anything else is no port.
int16_t PortDigit(Record record) {
  const uint8_t ch = platform::ByteAt(record, 125);
  return ch >= '0' && ch <= '9' ? static_cast<int16_t>(ch - '0') : int16_t{0};
}

void TakeCaller(CallerInfo& info, Record record, PcbReader reader) {
  // Unsigned: user files grow past 32767 records.
  info.userRecordNumber = platform::UnsignedWordAt(record, 23);
  info.isSysop = info.userRecordNumber == 1 ? 1 : 0;
  info.firstName = ShownField(record, 25, 15);
  info.callTimeMinute = WordAt(record, 52);
  info.callTimeText = BlankControls(TextAt(record, 56, 5));
  info.minutesGranted = WordAt(record, 109);
  info.nodeNumber = platform::ByteAt(record, 111);
  info.comPort = PortDigit(record);
  if (reader != PcbReader::kPcboardSys) return;
  info.password = Trim(TextAt(record, 40, 12));
  info.minutesOnCall = WordAt(record, 54);
  info.userName = ShownField(record, 84, 25);
}

}  // namespace

void TakePcbSysFields(Door& door, PcbReader reader) {
  CallerInfo& info = door.run.info;
  const Record record = info.pcbSysImage;
  info.portRateText = ShownField(record, 13, 5);
  info.connectText = ToUpper(ShownField(record, 18, 5));
  if (info.connectText.empty()) EndWithoutConnection(door);
  TakeSwitches(info, record);
  TakeCaller(info, record, reader);
  CarryFields(info, record, kCarriedBoth);
  if (reader == PcbReader::kPcboardSys) CarryFields(info, record, kCarriedPcboardSysOnly);
}

void ReadPcboardSys(Door& door) {
  CallerInfo& info = door.run.info;
  info.dropFileType = kPcboardSysType;
  info.carriedText.clear();
  info.carriedNumber.clear();
  CheckDropFile(door, info.dropFilePath, kPcbSysCheckLine);
  info.pcbSysImage = platform::ReadOneRecord(info.dropFilePath, kPcbSysLength, 1, kPcbSysCheckLine);
  TakePcbSysFields(door, PcbReader::kPcboardSys);
  ReadPcboardDat(door);
  ReadPcbUserRecord(door, PcbReader::kPcboardSys);
}

}  // namespace tovrak
