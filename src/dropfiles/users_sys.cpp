#include "dropfiles/users_sys.h"

#include <algorithm>
#include <span>
#include <vector>

#include "dropfiles/check_drop_file.h"
#include "dropfiles/pcboard_dat.h"
#include "dropfiles/pcboard_fields.h"
#include "dropfiles/pcboard_sys.h"
#include "dropfiles/pcboard_user.h"
#include "platform/fault.h"
#include "platform/record_file.h"
#include "platform/record_image.h"
#include "door/door_exit.h"
#include "door/local_message.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

using Record = std::span<const uint8_t>;
using platform::WordAt;

constexpr int16_t kUsersSysType = 2;
constexpr int kPcbSysPauseSeconds = 4;

constexpr CarriedField kCarried[] = {
    {134, 6, CarryForm::kText},  {140, 1, CarryForm::kYesIfOne}, {141, 1, CarryForm::kText},
    {149, 1, CarryForm::kByte},  {154, 4, CarryForm::kLong},     {158, 31, CarryForm::kCleanedText},
    {220, 2, CarryForm::kWord},  {224, 2, CarryForm::kWord},     {226, 2, CarryForm::kWord},
    {228, 4, CarryForm::kLong},  {232, 4, CarryForm::kLong},     {236, 1, CarryForm::kByte},
    {250, 4, CarryForm::kLong},  {254, 4, CarryForm::kLong},
};

[[noreturn]] void PcbSysUnreadable(Door& door) {
  door.out.console.Write("\a");
  ShowLocalOnly(door.out, door.run, "Error reading PCBOARD.SYS", 0, 0, 0x0F, true);
  PauseForLocalKey(door.in, door.run, kPcbSysPauseSeconds);
  throw DoorExit{1};
}

bool MissingOrShort(const platform::Fault& fault) {
  switch (fault.Number()) {
    case platform::kFaultFileNotFound:
    case platform::kFaultPathNotFound:
    case platform::kFaultInputPastEnd:
    case platform::kFaultBadRecordNumber: return true;
    default: return false;
  }
}

void ReadPcbSysBeside(Door& door) {
  const std::string path = PcbSysBesideUsersSys(door.run.info.dropFilePath);
  try {
    door.run.info.pcbSysImage = platform::ReadOneRecord(path, kPcbSysLength, 1, kUsersSysCheckLine);
  } catch (const platform::Fault& fault) {
    if (!MissingOrShort(fault)) throw;
    PcbSysUnreadable(door);
  }
}

// The header in the length its version gives: 258 bytes, or 285 from 1500 on.
std::vector<uint8_t> ReadHeader(const std::string& path) {
  std::vector<uint8_t> header = platform::ReadOneRecord(path, kUsersSysShortLength, 1, kUsersSysCheckLine);
  if (WordAt(header, 0) < kUsersSysLongVersion) return header;
  return platform::ReadOneRecord(path, kUsersSysLongLength, 1, kUsersSysCheckLine);
}

// The name fields are padded with zero bytes, which ShownField blanks with
// the other control characters.
void TakeHeaderFields(CallerInfo& info, Record record) {
  info.userName = ShownField(record, 40, 26);
  info.city = ShownField(record, 66, 25);
  info.password = CleanedField(record, 91, 13);
  info.dataPhone = ShownField(record, 104, 14);
  info.homePhone = ShownField(record, 118, 14);
  info.securityLevel = WordAt(record, 145);
  info.timesOn = WordAt(record, 147);
  info.uploads = WordAt(record, 150);
  info.downloads = WordAt(record, 152);
  CarryFields(info, record, kCarried);
  const bool hasAlias = record.size() == kUsersSysLongLength && platform::TextAt(record, 258, 1) != "0";
  info.alias = hasAlias ? ShownField(record, 259, 26) : "";
}

}  // namespace

std::string PcbSysBesideUsersSys(const std::string& usersSysPath) {
  constexpr size_t kNameLength = 9;  // "USERS.SYS"
  return usersSysPath.substr(0, usersSysPath.size() - std::min(kNameLength, usersSysPath.size())) + "PCBOARD.SYS";
}

void ReadUsersSys(Door& door) {
  CallerInfo& info = door.run.info;
  info.dropFileType = kUsersSysType;
  info.carriedText.clear();
  info.carriedNumber.clear();
  CheckDropFile(door, info.dropFilePath, kUsersSysCheckLine);
  ReadPcbSysBeside(door);
  TakePcbSysFields(door, PcbReader::kUsersSys);
  ReadPcboardDat(door);
  ReadPcbUserRecord(door, PcbReader::kUsersSys);
  info.usersSysImage = ReadHeader(info.dropFilePath);
  TakeHeaderFields(info, info.usersSysImage);
}

}  // namespace tovrak
