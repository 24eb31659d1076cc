#include "dropfiles/pcboard_fields.h"

#include <algorithm>

#include "platform/record_image.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

int32_t CarriedNumber(std::span<const uint8_t> record, const CarriedField& field) {
  switch (field.form) {
    case CarryForm::kByte: return platform::ByteAt(record, field.offset);
    case CarryForm::kWord: return platform::WordAt(record, field.offset);
    case CarryForm::kWordTimes1024: return platform::WordAt(record, field.offset) * 1024;
    default: return platform::LongAt(record, field.offset);
  }
}

std::string CarriedText(std::span<const uint8_t> record, const CarriedField& field) {
  switch (field.form) {
    case CarryForm::kCleanedText: return CleanedField(record, field.offset, field.width);
    case CarryForm::kYesIfOne: return platform::ByteAt(record, field.offset) == 1 ? "Y" : "N";
    default: return platform::TextAt(record, field.offset, field.width);
  }
}

bool IsText(CarryForm form) {
  return form == CarryForm::kText || form == CarryForm::kCleanedText || form == CarryForm::kYesIfOne;
}

}  // namespace

std::string ShownField(std::span<const uint8_t> record, size_t offset, size_t width) {
  return Trim(BlankControls(platform::TextAt(record, offset, width)));
}

std::string CleanedField(std::span<const uint8_t> record, size_t offset, size_t width) {
  std::string text = platform::TextAt(record, offset, width);
  std::replace(text.begin(), text.end(), '\0', ' ');
  return Trim(text);
}

void CarryFields(CallerInfo& info, std::span<const uint8_t> record, std::span<const CarriedField> fields) {
  for (const CarriedField& field : fields) {
    const int key = static_cast<int>(field.offset);
    if (IsText(field.form)) {
      info.carriedText[key] = CarriedText(record, field);
    } else {
      info.carriedNumber[key] = CarriedNumber(record, field);
    }
  }
}

std::string CarriedTextAt(const CallerInfo& info, int offset) {
  const auto found = info.carriedText.find(offset);
  return found == info.carriedText.end() ? "" : found->second;
}

int32_t CarriedNumberAt(const CallerInfo& info, int offset) {
  const auto found = info.carriedNumber.find(offset);
  return found == info.carriedNumber.end() ? 0 : found->second;
}

}  // namespace tovrak
