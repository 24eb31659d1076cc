/*
 * Builds the 256-entry lookup table at compile time from the reflected polynomial, then folds in
 * one byte at a time. The register is inverted before and after, so a finished result can be
 * passed back as `previous` to continue over more bytes.
 */
#include "exchange/crc32.h"

#include <array>

namespace tovrak::exchange {

namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

// A previous value of 0, once inverted, gives the standard all-ones starting register.
uint32_t Crc32(std::string_view bytes) { return Crc32(bytes, 0); }

uint32_t Crc32(std::string_view bytes, uint32_t previous) {
  uint32_t crc = previous ^ 0xFFFFFFFFU;
  for (const char c : bytes) crc = kTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFU] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFU;
}

}  // namespace tovrak::exchange
