#include "platform/line/serial_port.h"

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace tovrak::platform {
namespace {

class SerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
  void TearDown() override {
    for (int fd : fds) if (fd >= 0) close(fd);
  }
  SerialPort MakePort() {
    return SerialPort([this] {
      ++linesMade;
      return OpenFdLine(fds[0], false, clock);
    });
  }
  std::string Received() {
    char buffer[256];
    const ssize_t got = recv(fds[1], buffer, sizeof buffer, MSG_DONTWAIT);
    return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : "";
  }

  FakeClock clock;
  int fds[2] = {-1, -1};
  int linesMade = 0;
};

// A port that is not open: nothing sent, nothing read, no carrier loss.
TEST_F(SerialPortTest, ClosedPortDoesNothing) {
  SerialPort port = MakePort();
  port.SerialWriteString("lost");
  EXPECT_EQ(port.SerialReadByte(), std::nullopt);
  EXPECT_FALSE(port.SerialCarrierLost());
  EXPECT_EQ(linesMade, 0);
  EXPECT_EQ(Received(), "");
  // Whatever port the drop file names, the open takes the caller's line.
  EXPECT_EQ(port.SerialOpen(), 0x1954);
  EXPECT_TRUE(port.IsOpen());
}

TEST_F(SerialPortTest, OpenReportsTheLineAndCarriesBytes) {
  SerialPort port = MakePort();
  EXPECT_EQ(port.SerialOpen(), 0x1954);
  port.SerialWriteString("hello");
  EXPECT_EQ(Received(), "hello");
  ASSERT_EQ(send(fds[1], "k", 1, 0), 1);
  EXPECT_EQ(port.SerialReadByte(), 'k');
  EXPECT_EQ(port.SerialReadByte(), std::nullopt);

  // Re-opening keeps the line the BBS handed over.
  port.SerialClose();
  EXPECT_FALSE(port.SerialCarrierLost());
  port.SerialOpen();
  EXPECT_EQ(linesMade, 1);
  port.SerialWriteString("again");
  EXPECT_EQ(Received(), "again");
}

// Carrier loss: the event is handed out once, after the write that found it.
TEST_F(SerialPortTest, CarrierLossEventRunsOnce) {
  SerialPort port = MakePort();
  int events = 0;
  port.EnableCarrierEvent(true);
  port.SerialOpen();
  EXPECT_FALSE(port.TakeCarrierEvent());
  close(fds[1]);
  fds[1] = -1;
  for (int i = 0; i < 3; ++i) {
    port.SerialWriteString(std::string(1000, 'x'));
    if (port.TakeCarrierEvent()) ++events;
  }
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(port.SerialCarrierLost());
}

TEST_F(SerialPortTest, DisabledEventLeavesTheLossToThePoll) {
  SerialPort port = MakePort();
  port.SerialOpen();
  close(fds[1]);
  fds[1] = -1;
  port.SerialWriteString("x");
  EXPECT_FALSE(port.TakeCarrierEvent());
  EXPECT_TRUE(port.SerialCarrierLost());
}

}  // namespace
}  // namespace tovrak::platform
