// The caller on a connection the door makes itself: a host that listens on a
// port for its door and gives the caller to the connection that comes in.
// The bytes are raw (the host has taken the telnet framing off).
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "platform/line/caller_line.h"
#include "platform/fault.h"
#include "platform/line/fd_line.h"

namespace tovrak::platform {

namespace {

constexpr int kPlace = 0;

class OwnedSocketLine : public FdLine {
 public:
  OwnedSocketLine(int fd, Clock& clock) : FdLine(fd, fd, false, clock), fd_(fd) {}
  ~OwnedSocketLine() override {
    Close();
    ::close(fd_);
  }
  OwnedSocketLine(const OwnedSocketLine&) = delete;
  OwnedSocketLine& operator=(const OwnedSocketLine&) = delete;

 private:
  int fd_;
};

struct AddressList {
  addrinfo* first = nullptr;
  ~AddressList() {
    if (first != nullptr) freeaddrinfo(first);
  }
};

// Waits up to `timeoutMs` for a non-blocking connect to finish. Returns its
// errno: 0 connected, ETIMEDOUT for no answer in time.
int FinishConnect(int fd, int timeoutMs) {
  pollfd out{fd, POLLOUT, 0};
  int ready = 0;
  do {
    ready = poll(&out, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return ETIMEDOUT;
  int error = 0;
  socklen_t length = sizeof error;
  if (ready < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

// One address tried: the connected socket, or -1 with `error` set.
int TryAddress(const addrinfo& address, int timeoutMs, int& error) {
  const int fd = socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address.ai_protocol);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  error = connect(fd, address.ai_addr, address.ai_addrlen) == 0 ? 0 : errno;
  if (error == EINPROGRESS) error = FinishConnect(fd, timeoutMs);
  if (error != 0) {
    ::close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The door writes a screen in many small pieces: each goes at once, not
  // held back for the host's acknowledgement of the last.
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

}  // namespace

int ConnectTcp(const std::string& host, const std::string& port, int timeoutMs, const std::string& source) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  AddressList addresses;
  if (const int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &addresses.first); status != 0) {
    throw Fault(kFaultDeviceUnavailable, kPlace, source + ": " + gai_strerror(status));
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int error = 0;
  for (const addrinfo* address = addresses.first; address != nullptr; address = address->ai_next) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (const int fd = TryAddress(*address, static_cast<int>(left.count()), error); fd >= 0) return fd;
  }
  const std::string reason = error == ETIMEDOUT || error == 0 ? "no answer within " + std::to_string(timeoutMs / 1000) + " seconds"
                                                              : std::strerror(error);
  throw Fault(kFaultDeviceUnavailable, kPlace, source + ": cannot connect: " + reason);
}

std::unique_ptr<CallerLine> OpenOwnedSocketLine(int fd, Clock& clock) {
  return std::make_unique<OwnedSocketLine>(fd, clock);
}

}  // namespace tovrak::platform
