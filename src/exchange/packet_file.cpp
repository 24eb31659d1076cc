/*
 * Reads a packet file from disk without trusting its size. It opens the file read-only without
 * following a symlink, refuses anything but a regular file, and reads only the 97-byte header to
 * learn the size its counts make. It reads the whole file only when the file has exactly that size
 * and is no larger than maxBytes. Results are either Bad, meaning the file is no packet, or
 * Failed, meaning it could not be read now, each with a reason.
 */
#include "exchange/packet_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "exchange/packet.h"

namespace tovrak::exchange {

namespace {

// Closes the descriptor as it goes.
class OpenFile {
 public:
  // O_NOFOLLOW makes the open fail on a symlink. O_NONBLOCK keeps the open from waiting on a FIFO
  // or device, which the regular-file check then refuses. O_CLOEXEC keeps the descriptor from
  // passing to executed children.
  explicit OpenFile(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)) {}
  ~OpenFile() {
    // The descriptor is -1 when the open failed, and then there is nothing to close.
    if (fd_ >= 0) ::close(fd_);
  }
  // Copying is deleted, so the descriptor is closed exactly once.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// Reads `size` bytes from `offset` into `out`: false on an error or an end too soon.
bool ReadAt(int fd, char* out, size_t size, off_t offset) {
  // Loops because pread can return fewer bytes than asked, and retries a call interrupted by a
  // signal. A return of 0 means the file ended early.
  while (size > 0) {
    const ssize_t n = ::pread(fd, out, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    size -= static_cast<size_t>(n);
    offset += n;
  }
  return true;
}

// Bad fills the second field; Failed fills the third.
PacketFile Bad(std::string why) { return {std::nullopt, std::move(why), ""}; }
PacketFile Failed(std::string why) { return {std::nullopt, "", std::move(why)}; }

// The whole file, once its size is known to be right.
PacketFile ReadWhole(int fd, uint64_t size) {
  std::string bytes;
  try {
    // The resize sits inside try, so a size too large for memory becomes a failure rather than an
    // escaping exception.
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    return Failed("no memory for its " + std::to_string(size) + " bytes");
  }
  if (!ReadAt(fd, bytes.data(), bytes.size(), 0)) return Failed(std::string("cannot read it: ") + std::strerror(errno));
  return {std::move(bytes), "", ""};
}

}  // namespace

PacketFile ReadPacketFile(const std::filesystem::path& path, uint64_t maxBytes) {
  const OpenFile file(path);
  struct stat info {};
  if (file.Fd() < 0 || ::fstat(file.Fd(), &info) != 0) return Failed(std::string("cannot open it: ") + std::strerror(errno));
  // A file that is not regular is no packet and is reported as bad.
  if (!S_ISREG(info.st_mode)) return Bad("not a regular file");
  const auto size = static_cast<uint64_t>(info.st_size);
  // A file too short to hold a header is judged from fstat alone, without reading it.
  if (size < kPacketHeaderLength) return Bad("shorter than a packet's header");
  std::string header(kPacketHeaderLength, '\0');
  if (!ReadAt(file.Fd(), header.data(), header.size(), 0)) return Failed(std::string("cannot read it: ") + std::strerror(errno));
  const PacketSize expected = PacketSizeFromHeader(header);
  if (!expected.error.empty()) return Bad(expected.error);
  // The size match is checked before the maxBytes limit, so a file whose counts disagree is
  // reported as a mismatch even when it is large.
  if (const std::string wrong = SizeMismatch(size, expected.bytes); !wrong.empty()) return Bad(wrong);
  if (size > maxBytes) {
    return Bad(std::to_string(size) + " bytes, more than the largest packet taken (" + std::to_string(maxBytes) + ")");
  }
  // Reads again from offset 0, so the returned bytes include the header.
  return ReadWhole(file.Fd(), size);
}

}  // namespace tovrak::exchange
