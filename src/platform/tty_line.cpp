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
#include "platform/fd_line.h"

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
  TtyLine(int fd, const termios& saved, const termios& raw, bool modemLines, Clock& clock)
      : FdLine(fd, fd, false, clock), fd_(fd), released_(saved), raw_(raw), modemLines_(modemLines) {
    released_.c_cflag &= ~HUPCL;  // given back, the settings must not hang up either
  }
  ~TtyLine() override {
    Close();
    ::close(fd_);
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
};

[[noreturn]] void Refuse(int fd, const std::string& path, const char* what, int err) {
  if (fd >= 0) ::close(fd);
  throw Fault(kFaultDeviceUnavailable, kPlace,
              "caller line " + path + ": " + what + " (" + std::strerror(err) + ")");
}

}  // namespace

std::unique_ptr<CallerLine> OpenTtyLine(const std::string& path, Clock& clock) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Refuse(fd, path, "cannot open the device", errno);
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) Refuse(fd, path, "not a terminal device", errno);
  const bool modemLines = HasModemLines(fd);
  const termios raw = RawSettings(saved, modemLines);
  if (tcsetattr(fd, TCSANOW, &raw) != 0) Refuse(fd, path, "cannot set the device raw", errno);
  return std::make_unique<TtyLine>(fd, saved, raw, modemLines, clock);
}

}  // namespace tovrak::platform
