#include "platform/watch/watch_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/watch/watch_dir.h"
#include "platform/watch/watch_protocol.h"

namespace tovrak::platform {

namespace {

constexpr int kBacklog = 4;
// How often a connection to a busy listener is tried again.
constexpr int kConnectRetryMs = 50;

bool MakeAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// A socket left at `path` that nobody listens on: removed. False with
// `problem` when something else is there or a door still listens.
bool ClearStale(const std::string& path, std::string& problem) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    problem = Reason("cannot look at", path);
    return false;
  }
  if (!S_ISSOCK(info.st_mode)) {
    problem = "not a socket, left alone: " + path;
    return false;
  }
  const int probe = ConnectWatchSocket(path, 0);
  if (probe >= 0 || errno == ETIMEDOUT) {
    if (probe >= 0) close(probe);
    problem = "another door is listening on " + path;
    return false;
  }
  if (errno != ECONNREFUSED) {
    problem = Reason("cannot probe", path);
    return false;
  }
  if (unlink(path.c_str()) != 0 && errno != ENOENT) {
    problem = Reason("cannot remove the stale socket", path);
    return false;
  }
  return true;
}

// Binds under a umask that gives the socket its mode from the start: the
// owner's, and the watch group's when there is one (the group itself comes
// from the directory). Nothing is changed by path afterwards, where a link
// swapped in could redirect it.
bool BindUnderUmask(int fd, const std::string& path, const sockaddr_un& address, bool withGroup,
                    std::string& problem) {
  const mode_t previous = umask(WatchSocketUmask(withGroup));
  const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  umask(previous);
  if (bound != 0) problem = Reason("cannot bind", path);
  return bound == 0;
}

}  // namespace

std::unique_ptr<WatchListener> WatchListener::Open(const std::string& path, bool withGroup, std::string& problem) {
  sockaddr_un address{};
  if (!MakeAddress(path, address)) {
    problem = "watch socket path too long: " + path;
    return nullptr;
  }
  if (!ClearStale(path, problem)) return nullptr;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    problem = Reason("cannot make a socket for", path);
    return nullptr;
  }
  struct stat info {};
  if (!BindUnderUmask(fd, path, address, withGroup, problem)) {
    close(fd);
    return nullptr;
  }
  if (listen(fd, kBacklog) != 0 || stat(path.c_str(), &info) != 0) {
    problem = Reason("cannot listen on", path);
    unlink(path.c_str());
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<WatchListener>(new WatchListener(fd, path, info.st_ino));
}

WatchListener::~WatchListener() {
  struct stat info {};
  if (stat(path_.c_str(), &info) == 0 && info.st_ino == inode_) unlink(path_.c_str());
  close(fd_);
}

int WatchListener::Accept() const {
  return accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

int ConnectWatchSocket(const std::string& path, int waitMs) {
  sockaddr_un address{};
  if (!MakeAddress(path, address)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // A listener whose queue is full refuses at once with EAGAIN: tried again
  // until the wait is over.
  int waited = 0;
  while (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    if (error == EAGAIN && waited < waitMs) {
      poll(nullptr, 0, kConnectRetryMs);
      waited += kConnectRetryMs;
      continue;
    }
    close(fd);
    errno = error == EAGAIN ? ETIMEDOUT : error;
    return -1;
  }
  return fd;
}

bool SendAll(int fd, std::string_view bytes, int stallMs) {
  while (!bytes.empty()) {
    const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    pollfd p{fd, POLLOUT, 0};
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && poll(&p, 1, stallMs) > 0) continue;
    return false;
  }
  return true;
}

std::optional<std::string> ReceiveLine(int fd, int waitMs) {
  std::string line;
  while (line.size() <= kWatchLineMax) {
    char byte = 0;
    const ssize_t n = recv(fd, &byte, 1, MSG_DONTWAIT);
    if (n == 1) {
      if (byte == '\n') break;
      line.push_back(byte);
      continue;
    }
    pollfd p{fd, POLLIN, 0};
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && poll(&p, 1, waitMs) > 0) continue;
    return std::nullopt;
  }
  if (line.size() > kWatchLineMax) return std::nullopt;
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

}  // namespace tovrak::platform
