/*
 * Turns bytes into a hex dump of 16 bytes a line and back, and tells which files need one.
 * DecodeHexDump reads each line's hex column, then renders those bytes with DumpLine at the offset
 * reached so far and demands the same text, so a hand-edited offset, spacing or printable column
 * is caught. IsBinary lets ESC through so ANSI-coloured text stays text.
 */
#include "hex_dump.h"

#include <cstdio>
#include <stdexcept>

namespace tovrak::golden {
namespace {

constexpr std::size_t kPerLine = 16;
constexpr std::size_t kOffsetWidth = 8;
// The hex column starts at column 10, after the 8-digit offset and two spaces.
constexpr std::size_t kHexWidth = kPerLine * 3 + 1;  // "XX " each, one more space after the eighth

bool Printable(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

std::string DumpLine(std::size_t offset, std::string_view bytes) {
  char text[kOffsetWidth + 1];
  std::snprintf(text, sizeof text, "%08zX", offset);
  std::string line = std::string(text) + "  ";
  std::string shown;
  for (std::size_t i = 0; i < kPerLine; ++i) {
    // The extra gap comes before the ninth byte, also on a short last line, so its printable
    // column stays aligned.
    if (i == kPerLine / 2) line += ' ';
    if (i >= bytes.size()) {
      // Missing bytes of a short last line are padded with blanks.
      line += "   ";
      continue;
    }
    const auto byte = static_cast<unsigned char>(bytes[i]);
    std::snprintf(text, sizeof text, "%02X ", byte);
    line += text;
    shown += Printable(byte) ? static_cast<char>(byte) : '.';
  }
  return line + " |" + shown + "|\n";
}

// The bytes a line's hex column holds.
std::string HexBytes(std::string_view line, std::size_t number) {
  std::string bytes;
  // A line too short for the offset gives an empty column and no bytes.
  const std::string_view hex = line.substr(std::min(line.size(), kOffsetWidth + 2), kHexWidth);
  for (std::size_t at = 0; at + 2 <= hex.size(); at += 3) {
    // Skips the gap before the ninth byte: that byte's digits start at 25, not 24.
    if (at == kPerLine / 2 * 3) ++at;
    // A blank marks the padding of a short last line.
    if (hex[at] == ' ') break;
    unsigned value = 0;
    if (std::sscanf(std::string(hex.substr(at, 2)).c_str(), "%2X", &value) != 1) {
      throw std::invalid_argument("hex dump line " + std::to_string(number) + ": not a hex byte");
    }
    bytes += static_cast<char>(value);
  }
  return bytes;
}

}  // namespace

bool IsBinary(std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (!Printable(byte) && c != '\t' && c != '\r' && c != '\n' && c != '\x1B') return true;
  }
  return false;
}

std::string HexDump(std::string_view bytes) {
  std::string dump;
  for (std::size_t offset = 0; offset < bytes.size(); offset += kPerLine) dump += DumpLine(offset, bytes.substr(offset, kPerLine));
  return dump;
}

// Each line is read by its hex column, then must be exactly the line HexDump
// writes for those bytes at that offset (so the offsets and the printable
// column are checked too).
std::string DecodeHexDump(std::string_view dump) {
  std::string bytes;
  std::size_t number = 1;
  for (std::size_t at = 0; at < dump.size(); ++number) {
    // A last line without '\n' runs to the end of the dump: npos is clamped to size - 1, then plus
    // one gives size.
    const std::size_t end = std::min(dump.find('\n', at), dump.size() - 1) + 1;
    const std::string_view line = dump.substr(at, end - at);
    const std::string line_bytes = HexBytes(line, number);
    // A short line is allowed only last; rendering at bytes.size() checks that the offsets run on
    // without gaps.
    if (line_bytes.empty() || line != DumpLine(bytes.size(), line_bytes) ||
        (line_bytes.size() < kPerLine && end < dump.size())) {
      throw std::invalid_argument("hex dump line " + std::to_string(number) + ": not as a hex dump writes it");
    }
    bytes += line_bytes;
    at = end;
  }
  return bytes;
}

}  // namespace tovrak::golden
