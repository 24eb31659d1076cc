// Decodes the raw bytes of the sysop's terminal into PC keys: one character,
// or NUL followed by the scan code for an extended key (cursor keys, Home,
// F1 to F10, Alt-X, Alt-N). Backspace (DEL) becomes the PC's backspace, 8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal_size.h"

namespace tovrak::platform {

class KeyDecoder {
 public:
  // Feeds one byte; complete keys are appended to `keys`.
  void Feed(uint8_t byte, std::vector<std::string>& keys);
  // True while a sequence is incomplete (an ESC waiting for what follows).
  bool Pending() const { return !buffer_.empty(); }
  // No further byte came in time: a lone ESC is the ESC key; any other
  // unfinished sequence is dropped.
  void Timeout(std::vector<std::string>& keys);
  // The latest size report (ESC [ 8 ; ROWS ; COLS t) fed, once: such a
  // report is no key.
  std::optional<TerminalSize> TakeSizeReport() { return std::exchange(sizeReport_, std::nullopt); }

  // Milliseconds after which an unfinished sequence is given up.
  static constexpr int kEscapeTimeoutMs = 50;

 private:
  std::string buffer_;
  std::optional<TerminalSize> sizeReport_;
};

// The extended key string for a scan code.
std::string ExtendedKey(uint8_t scanCode);

}  // namespace tovrak::platform
