// The size of the sysop's terminal: asked of a terminal device, or told
// in-band by a client on a socket with the xterm report ESC [ 8 ; ROWS ; COLS t.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovrak::platform {

struct TerminalSize {
  int rows = 0;
  int cols = 0;

  bool operator==(const TerminalSize&) const = default;
  // Smaller than the 80x25 the door's screen needs.
  bool Small() const { return rows < 25 || cols < 80; }
};

// The size of the terminal `fd` leads to; nullopt when it is no terminal or
// does not know its size (0x0).
std::optional<TerminalSize> QueryTerminalSize(int fd);

// Tells the terminal `fd` its new size (the pseudo-terminal of the sysop's shell).
void SetTerminalSize(int fd, TerminalSize size);

// `sequence` (from its ESC) read as a whole size report, or nullopt.
std::optional<TerminalSize> ParseSizeReport(std::string_view sequence);

// Takes size reports out of a stream of raw bytes and passes the rest on
// unchanged. A report may arrive split across reads; a byte that may begin
// one is held back until the next feed shows what it is, or until Flush.
class SizeReportFilter {
 public:
  // The bytes of `in` to pass on; a report found among them goes to `report`.
  std::string Feed(std::string_view in, std::optional<TerminalSize>& report);
  // Bytes held back as a possible report; nothing more came, so they are keys.
  std::string Flush();
  bool Holding() const { return !held_.empty(); }

 private:
  std::string held_;
};

}  // namespace tovrak::platform
