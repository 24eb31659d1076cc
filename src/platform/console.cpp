#include "platform/console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/clock.h"
#include "platform/signals.h"

namespace tovrak::platform {

namespace {

// How long a terminal that takes no output is waited for before the rest of
// a frame is given up.
constexpr int kWriteStallMs = 1000;
// Reads of the keyboard per call at most, so that a flood cannot hold the door.
constexpr int kMaxReads = 16;

// Leaves the cursor on a clean line below the door's screen.
constexpr std::string_view kGoodbye = "\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

}  // namespace

Console::Console(Clock& clock) : clock_(clock) {}

Console::Console(Clock& clock, int inFd, int outFd) : clock_(clock), inFd_(inFd), outFd_(outFd) {
  if (inFd_ >= 0) rawIn_ = std::make_unique<RawTerminal>(inFd_);
  if (outFd_ >= 0 && outFd_ != inFd_) rawOut_ = std::make_unique<RawTerminal>(outFd_);
}

Console::~Console() {
  if (terminalCleared_) WriteTerminal(std::string(kGoodbye));  // untouched if never drawn on
  // rawIn_ and rawOut_ restore the terminal's settings as they go.
}

void Console::Write(std::string_view bytes) {
  parser_.Feed(bytes);
  Refresh();
}

void Console::Refresh() {
  if (SizeChanged()) {
    DrawAllAgain();
    return;
  }
  if (!HasTerminal() || !displayOn_) {
    screen_.ClearDirty();
    return;
  }
  std::string out;
  if (!terminalCleared_) {
    out = renderer_.Reset();
    terminalCleared_ = true;
  }
  out += redrawAll_ ? renderer_.RedrawAll(screen_) : renderer_.Render(screen_);
  if (!out.empty()) out += SizeNote();
  redrawAll_ = !WriteTerminal(out);
}

void Console::SetDisplayOn(bool on) {
  if (on == displayOn_) return;
  // Either way the terminal goes blank; once on, the renderer draws each
  // cell as the door next writes it, not what was written meanwhile.
  screen_.ClearDirty();
  displayOn_ = on;
  if (!HasTerminal()) return;
  redrawAll_ = !WriteTerminal(renderer_.Reset());
  terminalCleared_ = true;
}

std::optional<std::string> Console::PollKey() {
  if (keys_.empty() && inFd_ >= 0) {
    ReadKeyboard(0);
    if (decoder_.Pending()) {
      ReadKeyboard(KeyDecoder::kEscapeTimeoutMs);
      if (decoder_.Pending()) {
        std::vector<std::string> keys;
        decoder_.Timeout(keys);
        keys_.insert(keys_.end(), keys.begin(), keys.end());
      }
    }
  }
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

// Waits up to `waitMs` for the keyboard, then reads whatever is there.
void Console::ReadKeyboard(int waitMs) {
  int wait = waitMs;
  for (int i = 0; i < kMaxReads && inFd_ >= 0; ++i, wait = 0) {
    pollfd p{inFd_, POLLIN, 0};
    if (clock_.Poll(&p, 1, wait) <= 0) return;
    char buffer[256];
    const ssize_t n = (p.revents & POLLNVAL) != 0 ? -1 : ::read(inFd_, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) {
      // The sysop's terminal is gone: stop reading it (and polling it, which
      // would report it ready for ever), but let the caller's game go on.
      inFd_ = -1;
      return;
    }
    std::vector<std::string> keys;
    for (ssize_t j = 0; j < n; ++j) decoder_.Feed(static_cast<uint8_t>(buffer[j]), keys);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
    if (const std::optional<TerminalSize> size = decoder_.TakeSizeReport()) NewSize(*size);
  }
}

void Console::Attach(int inFd, int outFd) {
  inFd_ = inFd;
  outFd_ = outFd;
  decoder_ = KeyDecoder();
  // Its size is unknown until it reports it (a new size draws everything again).
  size_ = TerminalSize{};
  DrawAllAgain();
}

void Console::Detach() {
  inFd_ = -1;
  outFd_ = -1;
  terminalCleared_ = false;
}

// Complete writes; errors are ignored, since the sysop's terminal going away
// must not end the caller's game.
bool Console::WriteTerminal(const std::string& bytes) {
  size_t done = 0;
  while (outFd_ >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(outFd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR && !HangupSignalled()) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{outFd_, POLLOUT, 0};
      if (clock_.Poll(&p, 1, kWriteStallMs) > 0) continue;
    }
    return false;
  }
  return true;
}

}  // namespace tovrak::platform
