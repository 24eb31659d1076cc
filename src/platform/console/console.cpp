#include "platform/console/console.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/clock.h"
#include "platform/signals.h"

namespace tovrak::platform {

namespace {

// How long the end of the run waits for a terminal to take its last output.
constexpr int kGoodbyeWaitMs = 200;
// Reads of the keyboard per call at most, so that a flood cannot hold the door.
constexpr int kMaxReads = 16;

// Leaves the cursor on a clean line below the door's screen.
constexpr std::string_view kGoodbye = "\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

// A write that never blocks: on a socket by its flag, on a terminal because
// the door opened it non-blocking (a local run's own terminal, which no
// caller waits on, may block).
ssize_t WriteWithoutWaiting(int fd, std::string_view bytes) {
  const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (n >= 0 || errno != ENOTSOCK) return n;
  return ::write(fd, bytes.data(), bytes.size());
}

}  // namespace

Console::Console(Clock& clock) : clock_(clock) {}

Console::Console(Clock& clock, int inFd, int outFd) : clock_(clock), inFd_(inFd), outFd_(outFd) {
  if (inFd_ >= 0) rawIn_ = std::make_unique<RawTerminal>(inFd_);
  if (outFd_ >= 0 && outFd_ != inFd_) rawOut_ = std::make_unique<RawTerminal>(outFd_);
}

Console::~Console() {
  if (terminalCleared_) {  // untouched if never drawn on
    DrainOwed(kGoodbyeWaitMs);
    Send(kGoodbye);
    DrainOwed(kGoodbyeWaitMs);
  }
  // rawIn_ and rawOut_ restore the terminal's settings as they go.
}

void Console::Write(std::string_view bytes) {
  parser_.Feed(bytes);
  Refresh();
}

void Console::Refresh() {
  if (SizeChanged()) redrawAll_ = true;
  if (!HasTerminal()) {
    screen_.ClearDirty();
    return;
  }
  // Still behind: the cells changed meanwhile stay marked for a later frame.
  if (!TakeOwed()) return;
  if (redrawAll_) return DrawAllAgain();
  if (!displayOn_) {
    screen_.ClearDirty();
    return;
  }
  std::string out;
  if (!terminalCleared_) {
    out = renderer_.Reset();
    terminalCleared_ = true;
  }
  out += renderer_.Render(screen_);
  if (!out.empty()) out += SizeNote();
  Send(out);
}

int64_t Console::OutputStalledMs() const { return owed_.empty() ? 0 : clock_.MonotonicMs() - owedProgressMs_; }

void Console::SetDisplayOn(bool on) {
  if (on == displayOn_) return;
  // Either way the terminal goes blank; once on, the renderer draws each
  // cell as the door next writes it, not what was written meanwhile.
  screen_.ClearDirty();
  displayOn_ = on;
  if (!HasTerminal()) return;
  Send(renderer_.Reset());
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

void Console::Attach(int inFd, int outFd, const AttachedTerminal& terminal) {
  inFd_ = inFd;
  outFd_ = outFd;
  terminal_ = terminal;
  decoder_ = KeyDecoder();
  owed_.clear();
  // Its size is unknown until it reports it (a new size draws everything again).
  size_ = TerminalSize{};
  DrawAllAgain();
}

void Console::Detach() {
  inFd_ = -1;
  outFd_ = -1;
  terminalCleared_ = false;
  redrawAll_ = false;
  owed_.clear();
  terminal_ = AttachedTerminal{};
}

void Console::Send(std::string_view bytes) {
  if (outFd_ < 0 || bytes.empty()) return;
  if (!owed_.empty()) {
    redrawAll_ = true;
    return;
  }
  owed_.assign(bytes);
  owedProgressMs_ = clock_.MonotonicMs();
  TakeOwed();
}

// Errors other than a full terminal drop what is owed: the sysop's terminal
// going away must not end the caller's game.
bool Console::TakeOwed() {
  while (!owed_.empty() && outFd_ >= 0) {
    const ssize_t n = WriteWithoutWaiting(outFd_, owed_);
    if (n > 0) {
      owed_.erase(0, static_cast<size_t>(n));
      owedProgressMs_ = clock_.MonotonicMs();
      continue;
    }
    if (n < 0 && errno == EINTR && !HangupSignalled()) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    owed_.clear();
  }
  return owed_.empty();
}

void Console::DrainOwed(int waitMs) {
  const int64_t end = clock_.MonotonicMs() + waitMs;
  while (!TakeOwed() && clock_.MonotonicMs() < end) {
    pollfd p{outFd_, POLLOUT, 0};
    if (clock_.Poll(&p, 1, static_cast<int>(end - clock_.MonotonicMs())) <= 0) return;
  }
}

}  // namespace tovrak::platform
