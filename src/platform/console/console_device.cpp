/*
 * Opens the terminal device for the sysop's console without blocking, then refuses it unless it is
 * a terminal other than the caller's line. Lines are matched by character-device number (st_rdev),
 * so two paths to one device count as the same. It returns the descriptor, or -1 with the reason
 * in `refusal`, closing the descriptor it opened.
 */
#include "platform/console/console_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace tovrak::platform {

namespace {
bool SameDevice(const struct stat& a, int fd) {
  struct stat b {};
  return fstat(fd, &b) == 0 && S_ISCHR(b.st_mode) && a.st_rdev == b.st_rdev;
}

bool SameDevice(const struct stat& a, const std::string& path) {
  struct stat b {};
  return stat(path.c_str(), &b) == 0 && S_ISCHR(b.st_mode) && a.st_rdev == b.st_rdev;
}

bool IsCallersLine(const std::string& path, const struct stat& device, const std::string& portSetting) {
  if (portSetting.empty()) {
    // The caller is on standard input and output.
    if (SameDevice(device, STDIN_FILENO) || SameDevice(device, STDOUT_FILENO)) return true;
    // /dev/tty has a device number of its own, so it never matches standard input's device and
    // needs this check.
    if (path == "/dev/tty" && isatty(STDIN_FILENO)) return true;
    return false;
  }
  // A port setting that is not a path is never compared, so it refuses nothing.
  return portSetting.front() == '/' && SameDevice(device, portSetting);
}
}  // namespace

int OpenSysopConsole(const std::string& path, const std::string& portSetting, std::string& refusal) {
  // Non-blocking, so that a terminal nobody reads never holds the door up.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    refusal = "cannot open " + path + ": " + std::strerror(errno);
    return -1;
  }
  struct stat device {};
  if (fstat(fd, &device) != 0 || !isatty(fd)) {
    refusal = path + " is not a terminal";
  } else if (IsCallersLine(path, device, portSetting)) {
    refusal = path + " is the caller's own line";
  } else {
    return fd;
  }
  close(fd);
  return -1;
}

}  // namespace tovrak::platform
