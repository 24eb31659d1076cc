// A fixed-length record described once: a table of fields, each a member of a
// struct at its byte offset with its width and kind, that both writes the
// struct into the record and reads it back. The kinds:
//   TextField    text, blank-padded or cut when written, read as stored
//   TextsField   N texts of one width, end to end
//   WordField    a signed little-endian 16-bit count, held within its range
//   DoubleField  an IEEE double, little-endian in 8 bytes
//   BytesField   bytes kept exactly as they are
// Bytes that no field covers get the layout's fill byte in a new record and
// are left as they are when a record is written over in place.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/numeric_value.h"
#include "platform/fault.h"
#include "platform/files/record_image.h"

namespace tovrak {

template <class R>
struct TextField {
  using Record = R;
  std::string R::*member;
  size_t offset;
  size_t width;

  void Put(const R& record, std::span<uint8_t> bytes) const {
    platform::PutText(bytes, offset, width, record.*member);
  }
  void Get(std::span<const uint8_t> bytes, R& record) const { record.*member = platform::TextAt(bytes, offset, width); }
  constexpr size_t Width() const { return width; }
};
template <class R>
TextField(std::string R::*, size_t, size_t) -> TextField<R>;

template <class R, size_t N>
struct TextsField {
  using Record = R;
  std::array<std::string, N> R::*member;
  size_t offset;
  size_t width;  // of each text

  void Put(const R& record, std::span<uint8_t> bytes) const {
    for (size_t i = 0; i < N; ++i) platform::PutText(bytes, offset + i * width, width, (record.*member)[i]);
  }
  void Get(std::span<const uint8_t> bytes, R& record) const {
    for (size_t i = 0; i < N; ++i) (record.*member)[i] = platform::TextAt(bytes, offset + i * width, width);
  }
  constexpr size_t Width() const { return N * width; }
};
template <class R, size_t N>
TextsField(std::array<std::string, N> R::*, size_t, size_t) -> TextsField<R, N>;

template <class R>
struct WordField {
  using Record = R;
  int R::*member;
  size_t offset;

  void Put(const R& record, std::span<uint8_t> bytes) const {
    platform::PutWord(bytes, offset, ClampTo16(record.*member));
  }
  void Get(std::span<const uint8_t> bytes, R& record) const { record.*member = platform::WordAt(bytes, offset); }
  constexpr size_t Width() const { return 2; }
};
template <class R>
WordField(int R::*, size_t) -> WordField<R>;

template <class R>
struct DoubleField {
  using Record = R;
  double R::*member;
  size_t offset;

  void Put(const R& record, std::span<uint8_t> bytes) const { platform::PutDouble(bytes, offset, record.*member); }
  void Get(std::span<const uint8_t> bytes, R& record) const { record.*member = platform::DoubleAt(bytes, offset); }
  constexpr size_t Width() const { return 8; }
};
template <class R>
DoubleField(double R::*, size_t) -> DoubleField<R>;

template <class R, size_t N>
struct BytesField {
  using Record = R;
  std::array<uint8_t, N> R::*member;
  size_t offset;

  void Put(const R& record, std::span<uint8_t> bytes) const {
    std::ranges::copy(record.*member, bytes.subspan(offset, N).begin());
  }
  void Get(std::span<const uint8_t> bytes, R& record) const {
    std::ranges::copy(bytes.subspan(offset, N), (record.*member).begin());
  }
  constexpr size_t Width() const { return N; }
};
template <class R, size_t N>
BytesField(std::array<uint8_t, N> R::*, size_t) -> BytesField<R, N>;

template <class First, class... Rest>
class RecordLayout {
 public:
  using Record = typename First::Record;

  // `what` names the record in the fault for a record of another length.
  constexpr RecordLayout(std::string_view what, size_t length, uint8_t fill, First first, Rest... rest)
      : what_(what), length_(length), fill_(fill), fields_(first, rest...) {}

  // A new record: the fill byte, then every field.
  std::vector<uint8_t> Encode(const Record& record) const {
    std::vector<uint8_t> bytes(length_, fill_);
    EncodeInto(record, bytes);
    return bytes;
  }

  // Writes every field over `bytes`, which keep what lies outside the fields.
  void EncodeInto(const Record& record, std::span<uint8_t> bytes) const {
    CheckLength(bytes.size());
    std::apply([&](const auto&... field) { (field.Put(record, bytes), ...); }, fields_);
  }

  // Fault 63 for a record of another length.
  Record Decode(std::span<const uint8_t> bytes) const {
    CheckLength(bytes.size());
    Record record;
    std::apply([&](const auto&... field) { (field.Get(bytes, record), ...); }, fields_);
    return record;
  }

  // Every field lies inside the record and no two share a byte.
  constexpr bool FieldsFit() const {
    std::array<std::pair<size_t, size_t>, 1 + sizeof...(Rest)> spans{};
    size_t n = 0;
    std::apply([&](const auto&... field) { ((spans[n++] = {field.offset, field.offset + field.Width()}), ...); },
               fields_);
    std::ranges::sort(spans);
    for (size_t i = 0; i < spans.size(); ++i) {
      if (spans[i].second > length_ || (i > 0 && spans[i].first < spans[i - 1].second)) return false;
    }
    return true;
  }

 private:
  void CheckLength(size_t size) const {
    if (size != length_) {
      throw platform::Fault(platform::kFaultBadRecordNumber, 0,
                            "a " + std::string(what_) + " of " + std::to_string(size) + " bytes");
    }
  }

  std::string_view what_;
  size_t length_;
  uint8_t fill_;
  std::tuple<First, Rest...> fields_;
};

}  // namespace tovrak
