/*
 * Implements the sysop's pseudo-terminal. The constructor opens a pty pair at the door's screen
 * size and makes the master non-blocking, and Send writes keys into the master. ReadSome feeds
 * each batch it reads both into the emulated screen and into drawn_, which TakeDrawn hands out and
 * empties. ReadUntil and Drain are loops over ReadSome: the first waits up to a deadline, the
 * second takes only what is ready.
 */
#include "sysop_terminal.h"

#include "pty_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace tovrak::e2e {

using std::chrono::milliseconds;

SysopTerminal::SysopTerminal() {
  winsize size{PtyRunner::kRows, PtyRunner::kCols, 0, 0};
  // name_ receives the slave's path, which Name passes to the door.
  if (openpty(&master_, &slave_, name_, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  const int flags = fcntl(master_, F_GETFL);
  // Without O_NONBLOCK, ReadSome(0) would block on an idle master, and Drain would never return.
  if (flags < 0 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) {
    close(master_);
    close(slave_);
    throw std::runtime_error("fcntl on the sysop's terminal failed");
  }
}

SysopTerminal::~SysopTerminal() {
  close(master_);
  close(slave_);
}

bool SysopTerminal::Send(std::string_view keys) {
  // A short or failed write gives false; nothing is retried.
  return write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
}

void SysopTerminal::StopOutput(bool stopped) {
  if (tcflow(slave_, stopped ? TCOOFF : TCOON) != 0) throw std::runtime_error("tcflow on the sysop's terminal failed");
}

void SysopTerminal::Resize(unsigned short rows, unsigned short cols) {
  const winsize size{rows, cols, 0, 0};
  // The ioctl's result is ignored, so a failed resize goes unreported.
  ioctl(master_, TIOCSWINSZ, &size);
}

// Reads one batch of output, waiting up to `waitMs` for it (0: a read at
// once, which also takes what the kernel still holds on its way); false when
// none came.
bool SysopTerminal::ReadSome(int waitMs) {
  pollfd p{master_, POLLIN, 0};
  // With waitMs 0, poll is skipped, and the non-blocking read alone decides.
  if (waitMs > 0 && poll(&p, 1, waitMs) <= 0) return false;
  char buffer[4096];
  const ssize_t got = read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  screen_.Feed(std::string_view(buffer, static_cast<size_t>(got)));
  drawn_.append(buffer, static_cast<size_t>(got));
  return true;
}

bool SysopTerminal::ReadUntil(const std::function<bool(const TermEmulator&)>& done, milliseconds guard) {
  const auto deadline = std::chrono::steady_clock::now() + guard;
  // done is tested before the first read, so a condition that already holds returns at once; empty
  // reads just loop until the deadline.
  while (!done(screen_)) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    ReadSome(static_cast<int>(left.count()));
  }
  return true;
}

void SysopTerminal::Drain() {
  while (ReadSome(0)) {
  }
}

// Returns the text gathered so far and leaves drawn_ empty for the next call.
std::string SysopTerminal::TakeDrawn() { return std::exchange(drawn_, {}); }

}  // namespace tovrak::e2e
