#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fault.h"
#include "platform/files/dos_path.h"

namespace tovrak::platform {
namespace {

// What a file of `mode` is when it is not a regular file.
std::optional<std::string> KindOf(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

[[noreturn]] void RefuseIrregular(const std::string& path, const std::string& kind, int place) {
  throw Fault(kFaultPathFileAccess, place, path + " is " + kind + ", not a regular file: refused");
}

}  // namespace

std::optional<std::string> IrregularKind(const std::string& path) {
  // A directory is never found as a DOS file: its name is matched here.
  const std::optional<std::string> entry = FindEntryAnyCase(MapDosPath(path));
  struct stat st {};
  if (!entry || stat(entry->c_str(), &st) != 0) return std::nullopt;
  return KindOf(st.st_mode);
}

int OpenRegularFile(const std::string& path, int flags, int place) {
  // Without waiting: opening a FIFO for reading would wait for a writer.
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return fd;
  struct stat st {};
  if (fstat(fd, &st) != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int err = errno;
    close(fd);
    ThrowFileErrno(err, place, path);
  }
  if (const auto kind = KindOf(st.st_mode)) {
    close(fd);
    RefuseIrregular(path, *kind, place);
  }
  return fd;
}

void RefuseIfIrregular(const std::string& path, mode_t mode, int place) {
  if (const auto kind = KindOf(mode)) RefuseIrregular(path, *kind, place);
}

}  // namespace tovrak::platform
