// Fields of a fixed-length record held in memory: blank-padded text, bytes,
// and little-endian words and longs at byte offsets. A field that does not lie
// wholly inside the record is a fault 63, never a read or write past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tovrak::platform {

// The `width` characters at `offset`, as they are.
std::string TextAt(std::span<const uint8_t> record, size_t offset, size_t width);
uint8_t ByteAt(std::span<const uint8_t> record, size_t offset);
int16_t WordAt(std::span<const uint8_t> record, size_t offset);
uint16_t UnsignedWordAt(std::span<const uint8_t> record, size_t offset);
int32_t LongAt(std::span<const uint8_t> record, size_t offset);
// An IEEE double, little-endian in 8 bytes.
double DoubleAt(std::span<const uint8_t> record, size_t offset);

// `text` left-aligned in `width` characters: padded with blanks, cut when longer.
void PutText(std::span<uint8_t> record, size_t offset, size_t width, std::string_view text);
void PutByte(std::span<uint8_t> record, size_t offset, uint8_t value);
// The low 16 / 32 bits of `value`, little-endian.
void PutWord(std::span<uint8_t> record, size_t offset, int64_t value);
void PutLong(std::span<uint8_t> record, size_t offset, int64_t value);
void PutDouble(std::span<uint8_t> record, size_t offset, double value);

// A value to be stored as a single byte, held within 0..255.
uint8_t ClampToByte(int64_t value);

}  // namespace tovrak::platform
