#include "platform/shell/shell_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/window_signal.h"

namespace tovrak::platform {

namespace {

// How long a lone ESC is held back as the possible start of a size report.
constexpr int kEscapeWaitMs = 50;
// How often the sysop's terminal is asked its size (and, where the kernel
// cannot wake the relay when the shell ends, whether it has).
constexpr int kCheckEveryMs = 1000;
// The most of what the shell's jobs wrote that is still shown once it has ended.
constexpr size_t kMaxDrain = 64 * 1024;
// How long a sysop's terminal that takes no output is waited for before that
// output is dropped.
constexpr int kWriteStallMs = 1000;

// Reads what is there into `bytes` (nothing when a non-blocking descriptor
// has nothing yet). False at the end or on an error.
bool ReadSome(int fd, std::string& bytes) {
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) < 0 && errno == EINTR) {
  }
  bytes.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  return n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
}

// Writes `bytes` whole to a descriptor that may be non-blocking. False when
// it is gone or stalled.
bool Deliver(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    pollfd p{fd, POLLOUT, 0};
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && poll(&p, 1, kWriteStallMs) > 0) continue;
    return false;
  }
  return true;
}

// A descriptor that becomes readable when `pid` ends, or -1 where the kernel has none.
int ExitNotice(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  return -1;
#endif
}

class Relay {
 public:
  Relay(int inFd, int outFd, int master, pid_t shell, TerminalSize size)
      : inFd_(inFd), outFd_(outFd), master_(master), shell_(shell), size_(size), exitNotice_(ExitNotice(shell)) {
    // Keys wait in toShell_ while the shell reads none, so its output is
    // still carried meanwhile.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    WatchWindowChanges();
  }
  ~Relay() {
    if (exitNotice_ >= 0) close(exitNotice_);
    StopShellTerminal();
  }
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  // Returns the sysop's terminal's size as last known.
  TerminalSize Run() {
    while (!Ended()) {
      Step();
      CheckSize();
    }
    if (master_ >= 0) Deliver(outFd_, Drain());
    // Jobs the shell left behind are hung up with its terminal.
    return size_;
  }

 private:
  // True once the shell is reaped (or, should it have been reaped elsewhere, gone).
  bool Ended() {
    int status = 0;
    const pid_t reaped = waitpid(shell_, &status, WNOHANG);
    return reaped == shell_ || (reaped < 0 && errno == ECHILD);
  }

  void Step() {
    pollfd fds[3] = {{toShell_.empty() ? inFd_ : -1, POLLIN, 0},
                     {master_, static_cast<short>(POLLIN | (toShell_.empty() ? 0 : POLLOUT)), 0},
                     {exitNotice_, POLLIN, 0}};
    const int ready = poll(fds, 3, filter_.Holding() ? kEscapeWaitMs : kCheckEveryMs);
    if (ready == 0 && filter_.Holding()) toShell_ += filter_.Flush();
    if (ready <= 0) return;
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) FromShell();
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) FromSysop();
    if (master_ >= 0 && !toShell_.empty()) ToShell();
  }

  void FromShell() {
    std::string bytes;
    if (!ReadSome(master_, bytes)) {
      // No process has the shell's terminal open any more: only its end is left to wait for.
      StopShellTerminal();
      return;
    }
    Deliver(outFd_, bytes);
  }

  void FromSysop() {
    std::string bytes;
    if (!ReadSome(inFd_, bytes)) {
      // The sysop's terminal is gone: the shell is hung up, as on a modem line.
      inFd_ = -1;
      StopShellTerminal();
      return;
    }
    std::optional<TerminalSize> report;
    toShell_ += filter_.Feed(bytes, report);
    if (report) Resize(*report);
  }

  void ToShell() {
    const ssize_t n = ::write(master_, toShell_.data(), toShell_.size());
    if (n > 0) toShell_.erase(0, static_cast<size_t>(n));
  }

  void CheckSize() {
    TakeWindowChange();  // a wake-up only: the size is asked of the terminal either way
    if (const std::optional<TerminalSize> size = QueryTerminalSize(outFd_)) Resize(*size);
  }

  void Resize(TerminalSize size) {
    if (size == size_) return;
    size_ = size;
    if (master_ >= 0) SetTerminalSize(master_, size);
  }

  // What the shell wrote before it ended (a job left running may write on: not for ever).
  std::string Drain() {
    std::string rest;
    for (std::string bytes; rest.size() < kMaxDrain && ReadSome(master_, bytes) && !bytes.empty();) rest += bytes;
    return rest;
  }

  void StopShellTerminal() {
    if (master_ >= 0) close(master_);
    master_ = -1;
    toShell_.clear();
  }

  int inFd_;
  int outFd_;
  int master_;
  pid_t shell_;
  TerminalSize size_;
  int exitNotice_;
  SizeReportFilter filter_;
  std::string toShell_;
};

}  // namespace

TerminalSize RelayShell(int inFd, int outFd, int master, pid_t shell, TerminalSize size) {
  Relay relay(inFd, outFd, master, shell, size);
  return relay.Run();
}

}  // namespace tovrak::platform
