#include "platform/watch/watch_relay.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/terminal_mode.h"
#include "platform/watch/watch_protocol.h"
#include "platform/watch/watch_socket.h"
#include "platform/write_all.h"

namespace tovrak::platform {

namespace {

// A door that takes no keys for this long is given up on.
constexpr int kKeyStallMs = 5000;

// SIGWINCH as a descriptor to poll, blocked meanwhile; restored as it goes.
class ResizeSignal {
 public:
  ResizeSignal() {
    sigset_t winch;
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    sigprocmask(SIG_BLOCK, &winch, &saved_);
    fd_ = signalfd(-1, &winch, SFD_NONBLOCK | SFD_CLOEXEC);
  }
  ~ResizeSignal() {
    if (fd_ >= 0) close(fd_);
    sigprocmask(SIG_SETMASK, &saved_, nullptr);
  }
  ResizeSignal(const ResizeSignal&) = delete;
  ResizeSignal& operator=(const ResizeSignal&) = delete;

  int Fd() const { return fd_; }
  void Take() const {
    signalfd_siginfo info{};
    while (read(fd_, &info, sizeof info) == sizeof info) {
    }
  }

 private:
  sigset_t saved_{};
  int fd_ = -1;
};

// The terminal's size as the door reads it; nothing when it is no terminal.
bool SendSize(int socketFd, int outFd) {
  winsize size{};
  if (ioctl(outFd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return true;
  return SendAll(socketFd, SizeReport(size.ws_row, size.ws_col), kKeyStallMs);
}

// Sends the sysop's keys up to the detach key: false once it was typed, the
// terminal is closed or the door takes no more.
bool ForwardKeys(int socketFd, int inFd) {
  char buffer[256];
  const ssize_t n = read(inFd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) return false;
  const std::string_view keys(buffer, static_cast<size_t>(n));
  const size_t detach = keys.find(kDetachKey);
  return SendAll(socketFd, keys.substr(0, detach), kKeyStallMs) && detach == std::string_view::npos;
}

// Draws what the door sent: false when the door has closed the socket.
bool ForwardScreen(int socketFd, int outFd) {
  char buffer[4096];
  const ssize_t n = read(socketFd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) return false;
  WriteAll(outFd, std::string_view(buffer, static_cast<size_t>(n)));
  return true;
}

}  // namespace

RelayEnd RelayWatcher(int socketFd, int inFd, int outFd) {
  const RawTerminal raw(inFd);
  const ResizeSignal resize;
  if (!SendSize(socketFd, outFd)) return RelayEnd::kDoorEnded;
  for (;;) {
    pollfd fds[3] = {{socketFd, POLLIN, 0}, {inFd, POLLIN, 0}, {resize.Fd(), POLLIN, 0}};
    if (poll(fds, resize.Fd() >= 0 ? 3 : 2, -1) < 0) {
      if (errno == EINTR) continue;
      return RelayEnd::kDetached;
    }
    if (fds[0].revents != 0 && !ForwardScreen(socketFd, outFd)) return RelayEnd::kDoorEnded;
    if (fds[1].revents != 0 && !ForwardKeys(socketFd, inFd)) return RelayEnd::kDetached;
    if (fds[2].revents != 0) {
      resize.Take();
      if (!SendSize(socketFd, outFd)) return RelayEnd::kDoorEnded;
    }
  }
}

}  // namespace tovrak::platform
