#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/line/caller_line.h"
#include "platform/clock.h"
#include "platform/fault.h"
#include "testing/line_io.h"
#include "testing/scoped_pty.h"

namespace tovrak::platform {
namespace {

using testing::ReadFar;
using testing::ReadFromLine;

// A pseudo-terminal stands in for the serial device: the line opens the
// slave by its path, the test plays the caller on the master.
class TtyLineTest : public testing::LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    ASSERT_TRUE(pty_.ok());
    termios cooked{};
    ASSERT_EQ(tcgetattr(pty_.slave(), &cooked), 0);
    cooked.c_lflag |= ICANON | ECHO | ISIG;
    cooked.c_cflag |= HUPCL;
    cooked.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    cfsetspeed(&cooked, B19200);
    ASSERT_EQ(tcsetattr(pty_.slave(), TCSANOW, &cooked), 0);
  }
  termios Settings() const {
    termios now{};
    tcgetattr(pty_.slave(), &now);
    return now;
  }
  testing::ScopedPty pty_;
};

// Raw, flow control on, no hang-up on close, and the speed kept.
TEST_F(TtyLineTest, OpensRawWithFlowControl) {
  auto line = OpenTtyLine(pty_.SlavePath(), clock_);
  const termios raw = Settings();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
  EXPECT_NE(raw.c_cflag & CRTSCTS, 0u);
  EXPECT_EQ(raw.c_cflag & HUPCL, 0u);
  EXPECT_EQ(cfgetospeed(&raw), static_cast<speed_t>(B19200));
  EXPECT_EQ(line->Status(), 0x1954);
}

TEST_F(TtyLineTest, PassesBytesBothWays) {
  auto line = OpenTtyLine(pty_.SlavePath(), clock_);
  // Ctrl-C, CR and 0xFF are keys, not signals or line editing.
  const std::string keys = "a\x03\r\x7F\xFF";
  ASSERT_EQ(write(pty_.master(), keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  EXPECT_EQ(ReadFromLine(*line, keys.size()), keys);
  EXPECT_TRUE(line->Write("Hello\r\n\xDB"));
  EXPECT_EQ(ReadFar(pty_.master(), 8), "Hello\r\n\xDB");
  EXPECT_FALSE(line->CarrierLost());
}

// Close puts the settings back, except the hang-up on close; using the line
// again sets it raw again. Destroying the line leaves it the same way.
TEST_F(TtyLineTest, CloseRestoresSettingsWithoutHangup) {
  auto line = OpenTtyLine(pty_.SlavePath(), clock_);
  line->Close();
  const termios restored = Settings();
  EXPECT_EQ(restored.c_lflag & (ICANON | ECHO | ISIG), static_cast<tcflag_t>(ICANON | ECHO | ISIG));
  EXPECT_EQ(restored.c_cflag & HUPCL, 0u);
  EXPECT_EQ(cfgetospeed(&restored), static_cast<speed_t>(B19200));

  EXPECT_TRUE(line->Write("x"));
  EXPECT_EQ(Settings().c_lflag & ICANON, 0u);
  EXPECT_EQ(ReadFar(pty_.master(), 1), "x");
  line.reset();
  EXPECT_NE(Settings().c_lflag & ICANON, 0u);
  EXPECT_EQ(Settings().c_cflag & HUPCL, 0u);
}

// A serial line handed over open: raw while held, given back as found and
// never closed; a descriptor that is no terminal is a raw line.
TEST_F(TtyLineTest, InheritedDeviceIsGivenBackOpenAsFound) {
  const int flagsBefore = fcntl(pty_.slave(), F_GETFL);
  auto line = OpenInheritedTtyLine(pty_.slave(), clock_);
  EXPECT_EQ(Settings().c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(Settings().c_cflag & HUPCL, 0u);
  EXPECT_TRUE(line->Write("y"));
  EXPECT_EQ(ReadFar(pty_.master(), 1), "y");
  line.reset();
  EXPECT_NE(Settings().c_lflag & ICANON, 0u);
  EXPECT_EQ(Settings().c_cflag & HUPCL, 0u);
  EXPECT_EQ(fcntl(pty_.slave(), F_GETFL), flagsBefore);
  ASSERT_EQ(write(pty_.slave(), "z", 1), 1);  // still open
  EXPECT_EQ(ReadFar(pty_.master(), 1), "z");

  int pipeFds[2] = {-1, -1};
  ASSERT_EQ(pipe(pipeFds), 0);
  auto raw = OpenInheritedTtyLine(pipeFds[1], clock_);
  EXPECT_TRUE(raw->Write("\r\n"));
  EXPECT_EQ(ReadFar(pipeFds[0], 2), "\r\n");
  raw.reset();
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST_F(TtyLineTest, FarSideClosedIsCarrierLoss) {
  auto line = OpenTtyLine(pty_.SlavePath(), clock_);
  pty_.CloseMaster();
  EXPECT_TRUE(line->CarrierLost());
  EXPECT_FALSE(line->Write("x"));
  EXPECT_EQ(line->Status(), 0);
}

// A device that cannot be opened, or is not a terminal, is fault 68.
TEST(TtyLineOpenTest, UnusableDeviceIsFault68) {
  SystemClock clock;
  for (const char* path : {"/dev/tovrak-no-such-device", "/nonexistent/ttyS0", "/dev/null", "/"}) {
    SCOPED_TRACE(path);
    try {
      OpenTtyLine(path, clock);
      ADD_FAILURE() << "opened";
    } catch (const Fault& fault) {
      EXPECT_EQ(fault.Number(), kFaultDeviceUnavailable);
      EXPECT_NE(std::string(fault.what()).find(path), std::string::npos) << fault.what();
    }
  }
}

}  // namespace
}  // namespace tovrak::platform
