// The caller on a serial device (a real modem). The device is opened by the
// door and set raw with the speed and data format the BBS left, hardware and
// software flow control on, and no hang-up when it is closed: the call stays
// up for the BBS after the door ends.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/fault.h"
#include "platform/line/fd_line.h"

namespace tovrak::platform {

namespace {

constexpr int kPlace = 0;

// Pseudo-terminals have no modem lines: the ioctl fails there.
bool HasModemLines(int fd) {
  int bits = 0;
  return ioctl(fd, TIOCMGET, &bits) == 0;
}

termios RawSettings(termios settings, bool modemLines) {
  settings.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXANY);
  settings.c_iflag |= IXON | IXOFF;
  settings.c_oflag &= ~OPOST;
  settings.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag |= CRTSCTS | CREAD;
  settings.c_cflag &= ~HUPCL;
  if (modemLines) settings.c_cflag &= ~CLOCAL;  // carrier loss hangs the line up
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

class TtyLine : public FdLine {
 public:
  // An `owned` device was opened by the door and is closed with the line; an
  // inherited one stays open for whoever handed it over.
  TtyLine(int fd, const termios& saved, const termios& raw, bool modemLines, bool owned, Clock& clock)
      : FdLine(fd, fd, false, clock), fd_(fd), released_(saved), raw_(raw), modemLines_(modemLines), owned_(owned) {
    released_.c_cflag &= ~HUPCL;  // given back, the settings must not hang up either
  }
  ~TtyLine() override {
    Close();
    if (owned_) ::close(fd_);
  }
  TtyLine(const TtyLine&) = delete;
  TtyLine& operator=(const TtyLine&) = delete;

 protected:
  void ReleaseSettings() override { tcsetattr(fd_, TCSANOW, &released_); }
  void AcquireSettings() override { tcsetattr(fd_, TCSANOW, &raw_); }

  bool CarrierDetectLow() override {
    if (!modemLines_) return false;
    int bits = 0;
    if (ioctl(fd_, TIOCMGET, &bits) != 0) return errno != ENOTTY && errno != EINVAL;
    return (bits & TIOCM_CD) == 0;
  }

 private:
  int fd_;
  termios released_;
  termios raw_;
  bool modemLines_;
  bool owned_;
};

[[noreturn]] void Refuse(const std::string& path, const char* what, int err) {
  throw Fault(kFaultDeviceUnavailable, kPlace,
              "caller line " + path + ": " + what + " (" + std::strerror(err) + ")");
}

[[noreturn]] void RefuseOpened(int fd, const std::string& path, const char* what, int err) {
  ::close(fd);
  Refuse(path, what, err);
}

// The terminal on `fd` set raw, as a line; `owned` as TtyLine takes it.
std::unique_ptr<CallerLine> RawTtyLine(int fd, const termios& saved, bool owned, Clock& clock) {
  const bool modemLines = HasModemLines(fd);
  const termios raw = RawSettings(saved, modemLines);
  if (tcsetattr(fd, TCSANOW, &raw) != 0) return nullptr;
  return std::make_unique<TtyLine>(fd, saved, raw, modemLines, owned, clock);
}

}  // namespace

std::unique_ptr<CallerLine> OpenTtyLine(const std::string& path, Clock& clock) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Refuse(path, "cannot open the device", errno);
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) RefuseOpened(fd, path, "not a terminal device", errno);
  std::unique_ptr<CallerLine> line = RawTtyLine(fd, saved, true, clock);
  if (line == nullptr) RefuseOpened(fd, path, "cannot set the device raw", errno);
  return line;
}

std::unique_ptr<CallerLine> OpenInheritedTtyLine(int fd, Clock& clock) {
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) return OpenFdLine(fd, false, clock);
  // A shell started from the sysop's console must not inherit the caller.
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
  std::unique_ptr<CallerLine> line = RawTtyLine(fd, saved, false, clock);
  if (line == nullptr) Refuse("descriptor " + std::to_string(fd), "cannot set the device raw", errno);
  return line;
}

}  // namespace tovrak::platform
