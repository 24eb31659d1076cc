/*
 * Puts a pty into a fixed cooked mode and compares two termios snapshots field by field. A test
 * takes the settings before the door runs and checks them afterwards.
 */
#include "terminal_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovrak::e2e {

termios SetCookedMode(int fd) {
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) throw std::runtime_error("tcgetattr on the pty failed");
  mode.c_iflag = BRKINT | ICRNL | IXON | IUTF8;
  mode.c_oflag = OPOST | ONLCR;
  mode.c_cflag = (mode.c_cflag & ~(CSIZE | PARENB)) | CS8 | CREAD;
  mode.c_lflag = ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE | ICANON | ISIG | IEXTEN;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  // Reads the settings back after setting them, so callers compare against what the kernel kept,
  // not against the values requested.
  if (tcsetattr(fd, TCSANOW, &mode) != 0 || tcgetattr(fd, &mode) != 0) {
    throw std::runtime_error("cannot set the pty to cooked mode");
  }
  return mode;
}

void ExpectSameSettings(const termios& before, const termios& after) {
  EXPECT_EQ(after.c_iflag, before.c_iflag) << "input flags not restored";
  EXPECT_EQ(after.c_oflag, before.c_oflag) << "output flags (OPOST...) not restored";
  EXPECT_EQ(after.c_cflag, before.c_cflag) << "control flags not restored";
  EXPECT_EQ(after.c_lflag, before.c_lflag) << "local flags (ECHO, ICANON, ISIG...) not restored";
  for (int i = 0; i < NCCS; ++i) EXPECT_EQ(after.c_cc[i], before.c_cc[i]) << "c_cc[" << i << "] not restored";
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
}

}  // namespace tovrak::e2e
