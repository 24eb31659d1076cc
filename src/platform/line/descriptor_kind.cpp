/*
 * Classifies a descriptor by its fstat mode, with terminals checked first and sockets split by
 * type and peer, and turns each kind into a phrase for log lines.
 */
#include "platform/line/descriptor_kind.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrak::platform {

namespace {

// A socket counts as connected only when it is a stream and getpeername succeeds, so a listening
// or unbound stream socket, or any datagram socket, is kOtherSocket.
DescriptorKind KindOfSocket(int fd) {
  int type = 0;
  socklen_t length = sizeof type;
  sockaddr_storage peer{};
  socklen_t peerLength = sizeof peer;
  const bool stream = getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM;
  const bool connected = getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
  return stream && connected ? DescriptorKind::kConnectedSocket : DescriptorKind::kOtherSocket;
}

}  // namespace

DescriptorKind KindOfDescriptor(int fd) {
  struct stat status {};
  // F_GETFD fails on a closed descriptor, so negative or closed numbers become kNotOpen before the
  // stat result is trusted.
  if (fd < 0 || fcntl(fd, F_GETFD) < 0 || fstat(fd, &status) != 0) return DescriptorKind::kNotOpen;
  // Checked before the mode tests because a terminal is a character device and would otherwise
  // fall through to kOther.
  if (isatty(fd)) return DescriptorKind::kTerminal;
  if (S_ISSOCK(status.st_mode)) return KindOfSocket(fd);
  if (S_ISFIFO(status.st_mode)) return DescriptorKind::kPipe;
  if (S_ISREG(status.st_mode)) return DescriptorKind::kRegularFile;
  if (S_ISDIR(status.st_mode)) return DescriptorKind::kDirectory;
  return DescriptorKind::kOther;
}

std::string DescribeKind(DescriptorKind kind) {
  switch (kind) {
    case DescriptorKind::kNotOpen: return "not open";
    case DescriptorKind::kTerminal: return "a terminal";
    case DescriptorKind::kConnectedSocket: return "a connected stream socket";
    case DescriptorKind::kOtherSocket: return "a socket that is not a connected stream";
    case DescriptorKind::kPipe: return "a pipe";
    case DescriptorKind::kRegularFile: return "a regular file";
    case DescriptorKind::kDirectory: return "a directory";
    case DescriptorKind::kOther: return "a device that is no terminal";
  }
  // Reached only for a value outside the enumerators, since each of them returns above.
  return "unknown";
}

}  // namespace tovrak::platform
