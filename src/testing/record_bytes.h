// Bytes of record files as tests write them: a text as bytes and bytes as a
// text, a 16-bit little-endian word as two characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovrak::testing {

inline std::vector<uint8_t> AsBytes(const std::string& text) { return {text.begin(), text.end()}; }
inline std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
inline std::string Word(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

}  // namespace tovrak::testing
