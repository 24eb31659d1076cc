// The console's part in a terminal that changes its size: the terminal is
// cleared and drawn whole again, with a note while it is too small.
#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/console/console.h"
#include "platform/window_signal.h"

namespace tovrak::platform {

bool Console::SizeChanged() {
  if (!HasTerminal()) return false;
  const bool first = sizeAskedSecond_ < 0;
  if (first) WatchWindowChanges();
  const int64_t second = clock_.MonotonicMs() / 1000;
  if (TakeWindowChange() || second != sizeAskedSecond_) {
    sizeAskedSecond_ = second;
    const std::optional<TerminalSize> size = QueryTerminalSize(outFd_);
    // The size found before the first frame is no change: that frame clears the terminal anyway.
    if (size && first) size_ = *size;
    if (size) NewSize(*size);
  }
  return std::exchange(resized_, false);
}

void Console::NewSize(TerminalSize size) {
  if (size == size_) return;
  size_ = size;
  resized_ = true;
}

void Console::DrawAllAgain() {
  redrawAll_ = false;
  std::string out = renderer_.Reset();
  if (displayOn_) out += renderer_.RedrawAll(screen_) + SizeNote();
  Send(out);
  terminalCleared_ = true;
}

std::string Console::SizeNote() const {
  if (size_.rows <= 0 || !size_.Small()) return "";
  std::string text = " Terminal " + std::to_string(size_.cols) + "x" + std::to_string(size_.rows) +
                     ": the console needs 80x25 ";
  if (text.size() > static_cast<size_t>(size_.cols)) text.resize(static_cast<size_t>(size_.cols));
  const int row = size_.rows < 25 ? size_.rows : 25;
  // Saved and restored cursor (and colours), so the renderer's idea of both holds.
  return "\x1b" "7\x1b[" + std::to_string(row) + ";1H\x1b[0;1;37;41m" + text + "\x1b" "8";
}

}  // namespace tovrak::platform
