/*
 * Builds and parses the one-line messages of the watch socket and the socket file names of nodes,
 * by appending fixed words and numbers to strings and by splitting lines at single blanks. Parsing
 * is strict: numbers must be whole and unsigned. A terminal name that is not plain is dropped to
 * "" rather than refused, so the attach request still counts as one. ShownText and SizeReport
 * prepare what the watcher's terminal shows and reports.
 */
#include "platform/watch/watch_protocol.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/cp437.h"

namespace tovrak::platform {

namespace {

constexpr std::string_view kPrefix = "node-";
constexpr std::string_view kSuffix = ".sock";

// A whole non-negative number, nothing before or after it.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars would accept a leading '-' on its own, so signs are refused here. An out-of-range
  // value returns an error code and so gives nullopt, and trailing bytes, as in "3~", fail the end
  // check.
  if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The next blank-separated word of `text`, taken off its front.
std::string_view TakeWord(std::string_view& text) {
  const size_t blank = text.find(' ');
  const std::string_view word = text.substr(0, blank);
  // Only one blank is taken off, so "OK  4" gives an empty second word, which WholeNumber then
  // refuses.
  text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  return word;
}

// A terminal type's name: letters, digits and "-_.+", at most 64 of them.
bool PlainTermName(std::string_view term) {
  if (term.empty() || term.size() > 64) return false;
  return std::all_of(term.begin(), term.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.' || c == '+';
  });
}

}  // namespace

std::string WatchSocketName(int node) {
  std::string name(kPrefix);
  return name.append(std::to_string(node)).append(kSuffix);
}

std::optional<int> WatchSocketNode(std::string_view fileName) {
  if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kSuffix)) return std::nullopt;
  // The number lies between the prefix and the suffix: "node-12.sock" is 12 bytes, minus 5 and 5,
  // which leaves "12".
  return WholeNumber(fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size()));
}

std::string StatusAnswer(const NodeStatus& status) {
  std::string line(kWatchOk);
  return line.append(" ")
      .append(std::to_string(status.node))
      .append(" ")
      .append(std::to_string(status.minutesLeft))
      .append(" ")
      .append(status.caller);
}

std::optional<NodeStatus> ParseStatusAnswer(std::string_view line) {
  if (TakeWord(line) != kWatchOk) return std::nullopt;
  const std::optional<int> node = WholeNumber(TakeWord(line));
  const std::optional<int> minutes = WholeNumber(TakeWord(line));
  if (!node || !minutes) return std::nullopt;
  // Whatever follows the minutes is the caller, blanks included, so "OK 4 57" gives an empty
  // caller.
  return NodeStatus{*node, *minutes, std::string(line)};
}

std::string Refusal(std::string_view reason) {
  std::string line(kWatchNo);
  return line.append(" ").append(reason);
}

std::string AttachRequest(std::string_view term) {
  std::string line(kWatchAttach);
  if (PlainTermName(term)) line.append(" ").append(term);
  return line;
}

std::optional<std::string> ParseAttachRequest(std::string_view line) {
  if (TakeWord(line) != kWatchAttach) return std::nullopt;
  return PlainTermName(line) ? std::string(line) : std::string();
}

std::string ShownText(std::string_view cp437) {
  std::string text;
  for (const char byte : cp437) {
    const auto ch = static_cast<uint8_t>(byte);
    if (ch < 0x20 || ch == 0x7F) {
      text += ' ';
    } else if (ch < 0x80) {
      text += byte;
    } else {
      text += Cp437ToUtf8(ch);
    }
  }
  return text;
}

std::string SizeReport(int rows, int cols) {
  std::string report = "\x1b[8;";
  return report.append(std::to_string(rows)).append(";").append(std::to_string(cols)).append("t");
}

}  // namespace tovrak::platform
