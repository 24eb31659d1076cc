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
  // Listens at `path` in a directory the door may use: owner-only, or owner
  // and the directory's group (read and write) `withGroup`. A socket no door
  // listens on any more is replaced; a live one, or a file that is no socket,
  // is left alone and nullptr returned with `problem` saying why, as for any
  // other failure.
  static std::unique_ptr<WatchListener> Open(const std::string& path, bool withGroup, std::string& problem);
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

// Connects to the socket at `path`, trying up to `waitMs` while its listener
// is busy: the descriptor (non-blocking, close-on-exec), or -1 with errno set
// (ETIMEDOUT when the listener stayed busy).
int ConnectWatchSocket(const std::string& path, int waitMs);

// Sends all of `bytes` on a socket, giving up after `stallMs` without progress.
bool SendAll(int fd, std::string_view bytes, int stallMs);
// Reads one line (up to LF, which is not kept; a CR before it is dropped) one
// byte at a time, so nothing after it is taken; nothing on end of file, an
// error, an overlong line or `waitMs` without a byte.
std::optional<std::string> ReceiveLine(int fd, int waitMs);

}  // namespace tovrak::platform
