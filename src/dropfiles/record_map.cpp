/*
 * Drives PCBoard records through their offset maps. TakeByMap walks each row, first keeping the
 * raw value under the field's offset in carriedText or carriedNumber, then calling the row's
 * taker. PutByMap copies the read image and lets each row's putter overwrite its bytes.
 * PutKeptFrom writes a kept value back in the form its carry names.
 */
#include "dropfiles/record_map.h"

namespace tovrak {

namespace {

// kYesIfOne counts as text because it is kept as "Y" or "N", not as a number.
bool IsText(CarryForm form) {
  return form == CarryForm::kText || form == CarryForm::kCleanedText || form == CarryForm::kYesIfOne;
}

std::string KeptText(Record record, const RecordField& field) {
  switch (field.carry) {
    case CarryForm::kCleanedText: return CleanedField(record, field.offset, field.width);
    case CarryForm::kYesIfOne: return platform::ByteAt(record, field.offset) == 1 ? "Y" : "N";
    default: return platform::TextAt(record, field.offset, field.width);
  }
}

int32_t KeptNumber(Record record, const RecordField& field) {
  switch (field.carry) {
    case CarryForm::kByte: return platform::ByteAt(record, field.offset);
    case CarryForm::kWord: return platform::WordAt(record, field.offset);
    // Kept scaled up, so a stored 3 is held as 3072; PutKeptFrom divides by 1024 on the way back.
    case CarryForm::kWordTimes1024: return platform::WordAt(record, field.offset) * 1024;
    default: return platform::LongAt(record, field.offset);
  }
}

void Keep(CallerInfo& info, Record record, const RecordField& field) {
  // Kept values are keyed by byte offset, so two rows with the same offset share one slot.
  const int key = static_cast<int>(field.offset);
  if (IsText(field.carry)) {
    info.carriedText[key] = KeptText(record, field);
  } else {
    info.carriedNumber[key] = KeptNumber(record, field);
  }
}

}  // namespace

void TakeByMap(CallerInfo& info, Record record, RecordMap map, PcbReader reader) {
  for (const RecordField& field : map) {
    if (field.pcboardSysOnly && reader != PcbReader::kPcboardSys) continue;
    if (field.carry != CarryForm::kNone) Keep(info, record, field);
    if (field.take != nullptr) field.take(info, record, field);
  }
}

RecordImage PutByMap(const CallerInfo& info, platform::Clock& clock, const RecordImage& image, RecordMap map) {
  // Working on a copy leaves every byte that no row puts as it was in the read image.
  RecordImage record = image;
  for (const RecordField& field : map) {
    if (field.put != nullptr) field.put(info, clock, record, field);
  }
  return record;
}

void PutKeptFrom(const CallerInfo& info, RecordImage& record, const RecordField& field, int source) {
  switch (field.carry) {
    case CarryForm::kByte:
      // A kept number may be any int32, so it is clamped before it goes into one byte.
      platform::PutByte(record, field.offset, platform::ClampToByte(CarriedNumberAt(info, source)));
      return;
    case CarryForm::kWord: platform::PutWord(record, field.offset, CarriedNumberAt(info, source)); return;
    case CarryForm::kWordTimes1024: platform::PutWord(record, field.offset, CarriedNumberAt(info, source) / 1024); return;
    case CarryForm::kLong: platform::PutLong(record, field.offset, CarriedNumberAt(info, source)); return;
    default: platform::PutText(record, field.offset, field.width, CarriedTextAt(info, source)); return;
  }
}

}  // namespace tovrak
