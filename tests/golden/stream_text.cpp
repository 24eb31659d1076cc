// The form, one item a line (the file's own line breaks stand for nothing):
//   ESC[1;33m      an escape sequence: the ESC byte, then the rest of the
//                  sequence (for a CSI its parameters, intermediates and
//                  final byte); a lone ESC, or one cut off, is what there was
//   "text" CR LF   a run of text between quotes, then, when it follows at
//                  once, its line ending: " CR LF", " LF" or " CR"
//   CR LF, CR, LF  a line ending with no text before it
// Inside an item, printable ASCII stands for itself (a quote inside the
// quotes too: the last quote on the line closes them), `\\` is a backslash
// and `\xNN` any other byte (controls, and bytes from 0x80 up).
#include "stream_text.h"

#include <cstdio>
#include <stdexcept>

namespace tovrak::golden {
namespace {

constexpr char kEsc = '\x1B';
constexpr std::string_view kEscName = "ESC";
constexpr std::pair<std::string_view, std::string_view> kEndings[] = {{"\r\n", "CR LF"}, {"\n", "LF"}, {"\r", "CR"}};

bool Between(std::string_view bytes, std::size_t at, int low, int high) {
  return at < bytes.size() && static_cast<unsigned char>(bytes[at]) >= low && static_cast<unsigned char>(bytes[at]) <= high;
}

// How many bytes the escape sequence starting at `at` takes.
std::size_t EscapeLength(std::string_view bytes, std::size_t at) {
  std::size_t end = at + 1;
  if (end < bytes.size() && bytes[end] == '[') {
    for (++end; Between(bytes, end, 0x30, 0x3F);) ++end;
    while (Between(bytes, end, 0x20, 0x2F)) ++end;
    return end - at + (Between(bytes, end, 0x40, 0x7E) ? 1 : 0);
  }
  if (Between(bytes, end, 0x20, 0x2F)) {
    while (Between(bytes, end, 0x20, 0x2F)) ++end;
    return end - at + (Between(bytes, end, 0x30, 0x7E) ? 1 : 0);
  }
  return end - at + (Between(bytes, end, 0x30, 0x7E) ? 1 : 0);
}

std::string Escaped(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      text += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      text += escape;
    }
  }
  return text;
}

// The line ending at `at`, if there is one: its bytes and its name.
std::pair<std::string_view, std::string_view> EndingAt(std::string_view bytes, std::size_t at) {
  for (const auto& ending : kEndings) {
    if (bytes.substr(at).starts_with(ending.first)) return ending;
  }
  return {};
}

[[noreturn]] void Malformed(std::size_t line, std::string_view why) {
  throw std::invalid_argument("stream text line " + std::to_string(line) + ": " + std::string(why));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Unescaped(std::string_view text, std::size_t line) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte >= 0x7F) Malformed(line, "a byte that is not printable ASCII");
    if (text[at] != '\\') {
      bytes += text[at];
    } else if (text.substr(at + 1, 1) == "\\") {
      bytes += text[++at];
    } else if (text.substr(at + 1, 1) == "x" && at + 3 < text.size() && HexDigit(text[at + 2]) >= 0 &&
               HexDigit(text[at + 3]) >= 0) {
      bytes += static_cast<char>(HexDigit(text[at + 2]) * 16 + HexDigit(text[at + 3]));
      at += 3;
    } else {
      Malformed(line, "a backslash not followed by \\\\ or xNN");
    }
  }
  return bytes;
}

std::string EndingNamed(std::string_view name, std::size_t line) {
  for (const auto& [bytes, ending] : kEndings) {
    if (name == ending) return std::string(bytes);
  }
  Malformed(line, "neither ESC, text in quotes nor a line ending");
}

std::string DecodeLine(std::string_view text, std::size_t line) {
  if (text.starts_with(kEscName)) return kEsc + Unescaped(text.substr(kEscName.size()), line);
  if (!text.starts_with('"')) return EndingNamed(text, line);
  const std::size_t close = text.rfind('"');
  if (close == 0) Malformed(line, "text with no closing quote");
  const std::string_view ending = text.substr(close + 1);
  if (!ending.empty() && !ending.starts_with(' ')) Malformed(line, "no space between the text and its line ending");
  return Unescaped(text.substr(1, close - 1), line) + (ending.empty() ? "" : EndingNamed(ending.substr(1), line));
}

}  // namespace

std::string EncodeStream(std::string_view bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] == kEsc) {
      const std::size_t length = EscapeLength(bytes, at);
      text += std::string(kEscName) + Escaped(bytes.substr(at + 1, length - 1)) + "\n";
      at += length;
      continue;
    }
    const std::size_t end = std::min(bytes.find_first_of("\x1B\r\n", at), bytes.size());
    if (end > at) text += "\"" + Escaped(bytes.substr(at, end - at)) + "\"";
    const auto [ending, name] = EndingAt(bytes, end);
    text += (end > at && !name.empty() ? " " : "") + std::string(name) + "\n";
    at = end + ending.size();
  }
  return text;
}

std::string DecodeStream(std::string_view text) {
  if (!text.empty() && !text.ends_with('\n')) Malformed(0, "the last line has no line break");
  std::string bytes;
  std::size_t line = 1;
  for (std::size_t at = 0; at < text.size(); ++line) {
    const std::size_t end = text.find('\n', at);
    bytes += DecodeLine(text.substr(at, end - at), line);
    at = end + 1;
  }
  return bytes;
}

}  // namespace tovrak::golden
