// A PCBoard record's offset map: one row per field the door reads or keeps,
// which drives both the record's reader and its writer. The writer changes
// only the rows it puts; every other byte goes back as it was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/caller_info.h"
#include "dropfiles/pcboard_fields.h"
#include "platform/clock.h"
#include "platform/files/record_image.h"

namespace tovrak {

using Record = std::span<const uint8_t>;
using RecordImage = std::vector<uint8_t>;

struct RecordField;
// How the reader takes a field into the door's fields, and how the writer
// puts it back from them.
using TakeField = void (*)(CallerInfo& info, Record record, const RecordField& field);
using PutField = void (*)(const CallerInfo& info, platform::Clock& clock, RecordImage& record,
                          const RecordField& field);

struct RecordField {
  size_t offset;
  size_t width;
  bool pcboardSysOnly;  // taken by the PCBOARD.SYS reader only
  CarryForm carry;      // kept for the write-back; kNone: not kept
  TakeField take;       // nullptr: no field of the door's
  PutField put;         // nullptr: left as read
};
using RecordMap = std::span<const RecordField>;

// Keeps and takes, in the map's order, every field `reader` reads.
void TakeByMap(CallerInfo& info, Record record, RecordMap map, PcbReader reader);
// A copy of `image` with every field the map puts.
RecordImage PutByMap(const CallerInfo& info, platform::Clock& clock, const RecordImage& image, RecordMap map);

// A kept value put back as its carry form took it, from the value kept under
// `source` (a field's own offset, or where another record kept it).
void PutKeptFrom(const CallerInfo& info, RecordImage& record, const RecordField& field, int source);

namespace record_map {

// Takers: a text field shown (control characters blanked, blanks removed),
// a word, a byte; a switch of "-1" (yes) or " 0".
template <auto Field>
void TakeShown(CallerInfo& info, Record record, const RecordField& field) {
  info.*Field = ShownField(record, field.offset, field.width);
}
template <auto Field>
void TakeWord(CallerInfo& info, Record record, const RecordField& field) {
  info.*Field = platform::WordAt(record, field.offset);
}
template <auto Field>
void TakeByte(CallerInfo& info, Record record, const RecordField& field) {
  info.*Field = platform::ByteAt(record, field.offset);
}
inline bool IsMinusOne(Record record, size_t offset) { return platform::TextAt(record, offset, 2) == "-1"; }
template <auto Field>
void TakeSwitch(CallerInfo& info, Record record, const RecordField& field) {
  info.*Field = IsMinusOne(record, field.offset);
}

// Putters: the text, the word, the byte (clamped), the switch as "-1" or " 0".
template <auto Field>
void PutText(const CallerInfo& info, platform::Clock&, RecordImage& record, const RecordField& field) {
  platform::PutText(record, field.offset, field.width, info.*Field);
}
template <auto Field>
void PutWord(const CallerInfo& info, platform::Clock&, RecordImage& record, const RecordField& field) {
  platform::PutWord(record, field.offset, info.*Field);
}
template <auto Field>
void PutByte(const CallerInfo& info, platform::Clock&, RecordImage& record, const RecordField& field) {
  platform::PutByte(record, field.offset, platform::ClampToByte(info.*Field));
}
template <auto Field>
void PutSwitch(const CallerInfo& info, platform::Clock&, RecordImage& record, const RecordField& field) {
  platform::PutText(record, field.offset, field.width, info.*Field ? "-1" : " 0");
}
// A kept value back where it was read from.
inline void PutKept(const CallerInfo& info, platform::Clock&, RecordImage& record, const RecordField& field) {
  PutKeptFrom(info, record, field, static_cast<int>(field.offset));
}

// Rows: a field taken by both readers (or the PCBOARD.SYS reader only), and
// a field kept to go back as read.
constexpr RecordField Both(size_t offset, size_t width, TakeField take, PutField put = nullptr) {
  return {offset, width, false, CarryForm::kNone, take, put};
}
constexpr RecordField PcbSysOnly(size_t offset, size_t width, TakeField take, PutField put = nullptr) {
  return {offset, width, true, CarryForm::kNone, take, put};
}
constexpr RecordField Kept(size_t offset, size_t width, CarryForm carry, PutField put = nullptr,
                           bool pcboardSysOnly = false) {
  return {offset, width, pcboardSysOnly, carry, nullptr, put};
}

}  // namespace record_map

}  // namespace tovrak
