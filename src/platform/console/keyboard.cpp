#include "platform/console/keyboard.h"

#include <string_view>

namespace tovrak::platform {

namespace {

constexpr uint8_t kEsc = 0x1b;
// Longest escape sequence kept; anything longer is dropped whole.
constexpr size_t kMaxSequence = 16;

struct EscapeKey {
  std::string_view sequence;  // the bytes after ESC
  uint8_t scanCode;
};

// Every escape sequence the door knows, and the PC key it stands for.
// Modified forms (ESC [1;5A, ESC [15;2~, ESC O5P) are first reduced to the
// plain ones below; whatever is not listed is dropped.
constexpr EscapeKey kEscapeKeys[] = {
    // Cursor keys: xterm/VT100 normal and application mode.
    {"[A", 0x48}, {"OA", 0x48},  // up
    {"[B", 0x50}, {"OB", 0x50},  // down
    {"[D", 0x4B}, {"OD", 0x4B},  // left
    {"[C", 0x4D}, {"OC", 0x4D},  // right
    // Home: xterm, VT220 / Linux console, rxvt.
    {"[H", 0x47}, {"OH", 0x47}, {"[1~", 0x47}, {"[7~", 0x47},
    // F1..F4: VT100/xterm, VT220/rxvt.
    {"OP", 0x3B}, {"OQ", 0x3C}, {"OR", 0x3D}, {"OS", 0x3E},
    {"[11~", 0x3B}, {"[12~", 0x3C}, {"[13~", 0x3D}, {"[14~", 0x3E},
    // F1..F5: Linux console.
    {"[[A", 0x3B}, {"[[B", 0x3C}, {"[[C", 0x3D}, {"[[D", 0x3E}, {"[[E", 0x3F},
    // F5..F10: VT220 and everything after it.
    {"[15~", 0x3F}, {"[17~", 0x40}, {"[18~", 0x41}, {"[19~", 0x42}, {"[20~", 0x43}, {"[21~", 0x44},
    // Alt-X and Alt-N as ESC prefix (xterm's metaSendsEscape, most terminals).
    {"x", 0x2D}, {"X", 0x2D}, {"n", 0x31}, {"N", 0x31},
};

struct MetaKey {
  uint8_t byte;
  uint8_t scanCode;
};

// Alt-X and Alt-N from terminals that set the high bit for Alt.
constexpr MetaKey kMetaKeys[] = {
    {0x80 | 'x', 0x2D}, {0x80 | 'X', 0x2D}, {0x80 | 'n', 0x31}, {0x80 | 'N', 0x31},
};

bool IsControl(uint8_t byte) { return byte < 0x20 || byte == 0x7f; }
bool IsFinal(uint8_t byte) { return byte >= 0x40 && byte <= 0x7e; }
// Parameter (0x30..0x3F) and intermediate (0x20..0x2F) bytes of a sequence.
bool IsParameter(uint8_t byte) { return byte >= 0x20 && byte <= 0x3f; }

// Whether `seq` (the bytes after ESC, never empty) is a whole sequence yet.
bool Complete(std::string_view seq) {
  const auto last = static_cast<uint8_t>(seq.back());
  if (seq[0] != '[' && seq[0] != 'O') return true;       // ESC and one character
  if (seq.size() == 1) return false;                      // ESC [ or ESC O
  if (seq.substr(0, 2) == "[[") return seq.size() == 3;   // Linux console function key
  return !IsParameter(last);                              // a final byte, or garbage
}

// Reduces a modified key to its plain form: the modifier parameter goes, and
// ESC [1;5A (a letter after parameters) reads as ESC O A.
std::string Plain(std::string_view seq) {
  const char final = seq.back();
  const std::string_view params = seq.substr(1, seq.size() - 2);
  if ((seq[0] != '[' && seq[0] != 'O') || params.empty() || seq.substr(0, 2) == "[[") {
    return std::string(seq);
  }
  const std::string_view first = params.substr(0, params.find(';'));
  // Built by appending: GCC's -Wrestrict misreads "literal" + string here.
  std::string plain;
  if (seq[0] == '[' && final == '~') {
    plain.append("[").append(first).append("~");
  } else {
    plain.append("O").push_back(final);
  }
  return plain;
}

std::string Lookup(std::string_view seq) {
  const std::string plain = Plain(seq);
  for (const EscapeKey& key : kEscapeKeys) {
    if (key.sequence == plain) return ExtendedKey(key.scanCode);
  }
  return {};
}

// A byte outside any sequence.
std::string PlainKey(uint8_t byte) {
  for (const MetaKey& key : kMetaKeys) {
    if (key.byte == byte) return ExtendedKey(key.scanCode);
  }
  switch (byte) {
    case 0x00:
      return {};  // NUL would read as the start of an extended key
    case 0x7f:
      return "\x08";  // the Backspace key sends DEL; the PC's backspace is 8
    case '\n':
      return "\r";  // Enter on a terminal whose ICRNL was off before
    default:
      return std::string(1, static_cast<char>(byte));
  }
}

}  // namespace

std::string ExtendedKey(uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

void KeyDecoder::Feed(uint8_t byte, std::vector<std::string>& keys) {
  if (!buffer_.empty() && IsControl(byte)) {
    // A control byte cannot belong to a sequence: ESC alone was the ESC key,
    // a longer start is dropped, and the byte begins anew (ESC ESC, ESC CR).
    if (buffer_.size() == 1) keys.emplace_back(1, static_cast<char>(kEsc));
    buffer_.clear();
  }
  if (buffer_.empty()) {
    if (byte == kEsc) {
      buffer_.push_back(static_cast<char>(byte));
      return;
    }
    std::string key = PlainKey(byte);
    if (!key.empty()) keys.push_back(std::move(key));
    return;
  }
  if (buffer_.size() >= kMaxSequence) {
    // Overlong: swallow the rest up to its final byte, then drop it all.
    if (!IsParameter(byte)) buffer_.clear();
    return;
  }
  buffer_.push_back(static_cast<char>(byte));
  const std::string_view seq = std::string_view(buffer_).substr(1);
  if (!Complete(seq)) return;
  if (const std::optional<TerminalSize> size = ParseSizeReport(buffer_)) {
    sizeReport_ = size;
    buffer_.clear();
    return;
  }
  std::string key = IsFinal(byte) || seq.size() == 1 ? Lookup(seq) : std::string();
  buffer_.clear();
  if (!key.empty()) keys.push_back(std::move(key));
}

void KeyDecoder::Timeout(std::vector<std::string>& keys) {
  if (buffer_.size() == 1) keys.emplace_back(1, static_cast<char>(kEsc));
  buffer_.clear();
}

}  // namespace tovrak::platform
