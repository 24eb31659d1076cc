/*
 * Reads and writes fields of a fixed-length byte record: text taken as is or blank-padded, single
 * bytes, little-endian 16- and 32-bit integers and 8-byte doubles. Every accessor first runs
 * CheckField, which throws kFaultBadRecordNumber for a field reaching past the record, so a
 * refused call touches no byte. Numbers pass through two helpers that build or split a uint64_t a
 * byte at a time, and the typed functions narrow or widen around them.
 */
#include "platform/files/record_image.h"

#include <algorithm>
#include <bit>

#include "platform/fault.h"

namespace tovrak::platform {

namespace {

void CheckField(size_t size, size_t offset, size_t width) {
  // Width is compared with size - offset only once offset <= size is known, so offset + width,
  // which could wrap for an offset near SIZE_MAX, is never computed. A zero-width field at offset
  // == size passes.
  if (offset > size || width > size - offset) {
    throw Fault(kFaultBadRecordNumber, 0,
                "field at " + std::to_string(offset) + " of " + std::to_string(width) + " bytes outside a record of " +
                    std::to_string(size));
  }
}

uint64_t LittleEndianAt(std::span<const uint8_t> record, size_t offset, size_t width) {
  CheckField(record.size(), offset, width);
  uint64_t value = 0;
  // Bytes are taken from the last one down, each shifting the value up 8 bits, so the first byte
  // lands lowest: bytes 34 12 give 0x1234.
  for (size_t i = width; i-- > 0;) value = (value << 8) | record[offset + i];
  return value;
}

void PutLittleEndian(std::span<uint8_t> record, size_t offset, size_t width, uint64_t value) {
  CheckField(record.size(), offset, width);
  // Bits beyond `width` bytes are dropped: 70000 (0x11170) in 2 bytes stores 70 11.
  for (size_t i = 0; i < width; ++i, value >>= 8) record[offset + i] = static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

std::string TextAt(std::span<const uint8_t> record, size_t offset, size_t width) {
  CheckField(record.size(), offset, width);
  return std::string(record.begin() + static_cast<ptrdiff_t>(offset),
                     record.begin() + static_cast<ptrdiff_t>(offset + width));
}

uint8_t ByteAt(std::span<const uint8_t> record, size_t offset) {
  return static_cast<uint8_t>(LittleEndianAt(record, offset, 1));
}

uint16_t UnsignedWordAt(std::span<const uint8_t> record, size_t offset) {
  return static_cast<uint16_t>(LittleEndianAt(record, offset, 2));
}

int16_t WordAt(std::span<const uint8_t> record, size_t offset) {
  return static_cast<int16_t>(UnsignedWordAt(record, offset));
}

int32_t LongAt(std::span<const uint8_t> record, size_t offset) {
  // Read as uint32_t, then converted to int32_t: bytes 01 00 00 80 give 0x80000001, which is
  // INT32_MIN + 1.
  return static_cast<int32_t>(static_cast<uint32_t>(LittleEndianAt(record, offset, 4)));
}

double DoubleAt(std::span<const uint8_t> record, size_t offset) {
  return std::bit_cast<double>(LittleEndianAt(record, offset, 8));
}

void PutText(std::span<uint8_t> record, size_t offset, size_t width, std::string_view text) {
  CheckField(record.size(), offset, width);
  const size_t used = std::min(width, text.size());
  std::copy_n(text.begin(), used, record.begin() + static_cast<ptrdiff_t>(offset));
  // The whole field is always overwritten: XY in a 4-byte field gives used = 2, so 2 blanks
  // follow.
  std::fill_n(record.begin() + static_cast<ptrdiff_t>(offset + used), width - used, uint8_t{' '});
}

void PutByte(std::span<uint8_t> record, size_t offset, uint8_t value) { PutLittleEndian(record, offset, 1, value); }

void PutWord(std::span<uint8_t> record, size_t offset, int64_t value) {
  PutLittleEndian(record, offset, 2, static_cast<uint64_t>(value));
}

void PutLong(std::span<uint8_t> record, size_t offset, int64_t value) {
  PutLittleEndian(record, offset, 4, static_cast<uint64_t>(value));
}

void PutDouble(std::span<uint8_t> record, size_t offset, double value) {
  PutLittleEndian(record, offset, 8, std::bit_cast<uint64_t>(value));
}

uint8_t ClampToByte(int64_t value) { return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255)); }

}  // namespace tovrak::platform
