#include "messages/wrap_text.h"

namespace tovrak {

namespace {

// Appends `word` to the current line, or to the next when the current one
// would reach 80 characters. Past the seventh line nothing is kept.
void PlaceWord(MessageLines& lines, size_t& line, const std::string& word) {
  if (line < kMessageLines && lines[line].size() + word.size() >= kMessageLineWidth) ++line;
  if (line < kMessageLines) lines[line] += word;
}

}  // namespace

MessageLines WrapText(std::string_view text) {
  MessageLines lines{};
  size_t line = 0;
  std::string word;
  bool lastWasBlank = false;
  std::string padded(text);
  padded += ' ';
  for (const char c : padded) {
    if (c != ' ') {
      word += c;
      lastWasBlank = false;
    } else if (!lastWasBlank) {
      word += c;
      PlaceWord(lines, line, word);
      word.clear();
      lastWasBlank = true;
    }
  }
  for (std::string& l : lines) l.resize(kMessageLineWidth, ' ');
  return lines;
}

}  // namespace tovrak
