// A node's listening watch socket in the watch directory, and the client's
// side of connecting to one.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

namespace tovrak::platform {

class WatchListener {
 public:
  // Listens at `path`: owner-only, or owner and `group` (read and write) when
  // a watch group is named. A socket no door listens on any more is replaced;
  // a live one, or a file that is no socket, is left alone and nullptr
  // returned with `problem` saying why, as for any other failure.
  static std::unique_ptr<WatchListener> Open(const std::string& path, std::optional<gid_t> group, std::string& problem);
  // Stops listening and removes the socket (unless another has taken its place).
  ~WatchListener();
  WatchListener(const WatchListener&) = delete;
  WatchListener& operator=(const WatchListener&) = delete;

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  // A waiting connection (non-blocking, close-on-exec), or -1.
  int Accept() const;

 private:
  WatchListener(int fd, std::string path, ino_t inode) : fd_(fd), path_(std::move(path)), inode_(inode) {}

  int fd_;
  std::string path_;
  ino_t inode_;
};

// Connects to the socket at `path`: the descriptor (blocking, close-on-exec),
// or -1 with errno set.
int ConnectWatchSocket(const std::string& path);

// Sends all of `bytes` on a socket, giving up after `stallMs` without progress.
bool SendAll(int fd, std::string_view bytes, int stallMs);
// Reads one line (up to LF, which is not kept; a CR before it is dropped) one
// byte at a time, so nothing after it is taken; nothing on end of file, an
// error, an overlong line or `waitMs` without a byte.
std::optional<std::string> ReceiveLine(int fd, int waitMs);

}  // namespace tovrak::platform
