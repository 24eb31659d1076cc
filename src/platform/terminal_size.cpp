#include "platform/terminal_size.h"

#include <sys/ioctl.h>

#include <utility>

#include "platform/ascii.h"

namespace tovrak::platform {

namespace {

constexpr std::string_view kReportStart = "\x1b[8;";
// Digits of one dimension at most; a longer number is no report.
constexpr size_t kMaxDigits = 4;

// Reads the digits at `at`, moving past them. -1 when there are none or too many.
int Number(std::string_view text, size_t& at) {
  const size_t start = at;
  int value = 0;
  while (at < text.size() && IsDigit(text[at]) && at - start < kMaxDigits) value = value * 10 + (text[at++] - '0');
  const bool tooLong = at < text.size() && IsDigit(text[at]);
  return at == start || tooLong ? -1 : value;
}

// Whether `text` is the beginning (or the whole) of a size report: the start,
// then up to two numbers parted by ';'. The final 't' is ParseSizeReport's.
bool ReportPrefix(std::string_view text) {
  if (text.size() <= kReportStart.size()) return kReportStart.substr(0, text.size()) == text;
  if (text.substr(0, kReportStart.size()) != kReportStart) return false;
  size_t at = kReportStart.size();
  for (int number = 0; number < 2 && at < text.size(); ++number) {
    const size_t start = at;
    while (at < text.size() && IsDigit(text[at]) && at - start < kMaxDigits) ++at;
    if (at < text.size() && IsDigit(text[at])) return false;
    if (number == 0 && at < text.size()) {
      if (at == start || text[at] != ';') return false;
      ++at;
    }
  }
  return at == text.size();
}

}  // namespace

std::optional<TerminalSize> QueryTerminalSize(int fd) {
  winsize ws{};
  if (fd < 0 || ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return std::nullopt;
  return TerminalSize{ws.ws_row, ws.ws_col};
}

void SetTerminalSize(int fd, TerminalSize size) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(size.rows);
  ws.ws_col = static_cast<unsigned short>(size.cols);
  ioctl(fd, TIOCSWINSZ, &ws);
}

std::optional<TerminalSize> ParseSizeReport(std::string_view sequence) {
  if (sequence.size() < kReportStart.size() || sequence.substr(0, kReportStart.size()) != kReportStart) {
    return std::nullopt;
  }
  size_t at = kReportStart.size();
  const int rows = Number(sequence, at);
  if (rows <= 0 || at >= sequence.size() || sequence[at++] != ';') return std::nullopt;
  const int cols = Number(sequence, at);
  if (cols <= 0 || at + 1 != sequence.size() || sequence[at] != 't') return std::nullopt;
  return TerminalSize{rows, cols};
}

std::string SizeReportFilter::Feed(std::string_view in, std::optional<TerminalSize>& report) {
  std::string out;
  for (const char byte : in) {
    held_.push_back(byte);
    if (const std::optional<TerminalSize> size = ParseSizeReport(held_)) {
      report = size;
      held_.clear();
    } else if (!ReportPrefix(held_)) {
      // Not a report after all: pass it on, but an ESC that ends it may begin one.
      const bool escLast = held_.size() > 1 && byte == '\x1b';
      if (escLast) held_.pop_back();
      out += held_;
      held_ = escLast ? "\x1b" : "";
    }
  }
  return out;
}

std::string SizeReportFilter::Flush() { return std::exchange(held_, std::string()); }

}  // namespace tovrak::platform
