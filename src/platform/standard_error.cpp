/*
 * Tells whether standard error leads to a file other than /dev/tty and every given descriptor and
 * path; files match by device and inode, or as character devices with the same device number, and
 * any match gives false.
 */
#include "platform/standard_error.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tovrak::platform {

namespace {
// Two nodes of one character device match through st_rdev.
bool SameFile(const struct stat& a, const struct stat& b) {
  if (a.st_dev == b.st_dev && a.st_ino == b.st_ino) return true;
  return S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode) && a.st_rdev == b.st_rdev;
}
}  // namespace

bool StandardErrorIsSeparate(const std::vector<int>& fds, const std::vector<std::string>& paths) {
  struct stat error {};
  // Standard error that cannot be examined counts as not separate.
  if (fstat(STDERR_FILENO, &error) != 0) return false;
  struct stat other {};
  if (stat("/dev/tty", &other) == 0 && SameFile(error, other)) return false;
  for (const int fd : fds) {
    if (fd == STDERR_FILENO) return false;
    if (fd >= 0 && fstat(fd, &other) == 0 && SameFile(error, other)) return false;
  }
  for (const std::string& path : paths) {
    if (stat(path.c_str(), &other) == 0 && SameFile(error, other)) return false;
  }
  return true;
}

}  // namespace tovrak::platform
