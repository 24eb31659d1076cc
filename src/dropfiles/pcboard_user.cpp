#include "dropfiles/pcboard_user.h"

#include <span>

#include "platform/record_file.h"
#include "platform/record_image.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

using Record = std::span<const uint8_t>;

constexpr CarriedField kCarriedBoth[] = {
    {101, 6, CarryForm::kText},
    {185, 6, CarryForm::kText},
};
constexpr CarriedField kCarriedPcboardSysOnly[] = {
    {98, 1, CarryForm::kText},  {99, 1, CarryForm::kText}, {110, 1, CarryForm::kByte},
    {123, 30, CarryForm::kText}, {183, 2, CarryForm::kWord},
};

std::string Part(std::string_view text, size_t from, size_t count) {
  return from < text.size() ? std::string(text.substr(from, count)) : "";
}

void TakeFields(CallerInfo& info, Record record, PcbReader reader) {
  info.lastCallDate = PcbDateText(BlankControls(platform::TextAt(record, 87, 6)));
  CarryFields(info, record, kCarriedBoth);
  if (reader != PcbReader::kPcboardSys) return;
  info.city = ShownField(record, 25, 24);
  info.dataPhone = ShownField(record, 61, 13);
  info.homePhone = ShownField(record, 74, 13);
  info.securityLevel = platform::ByteAt(record, 107);
  info.timesOn = platform::WordAt(record, 108);
  info.uploads = platform::WordAt(record, 111);
  info.downloads = platform::WordAt(record, 113);
  CarryFields(info, record, kCarriedPcboardSysOnly);
}

}  // namespace

std::string PcbDateText(std::string_view yymmdd) {
  const std::string date = Trim(yymmdd);
  if (date.empty()) return "";
  return Part(date, 2, 2) + "-" + Part(date, 4, 2) + "-" + Part(date, 0, 2);
}

void ReadPcbUserRecord(Door& door, PcbReader reader) {
  CallerInfo& info = door.run.info;
  const int place = reader == PcbReader::kPcboardSys ? kPcbSysCheckLine : kUsersSysCheckLine;
  info.pcbUserImage = platform::ReadOneRecord(info.pcbUserFilePath, kPcbUserLength, info.userRecordNumber, place);
  TakeFields(info, info.pcbUserImage, reader);
}

}  // namespace tovrak
