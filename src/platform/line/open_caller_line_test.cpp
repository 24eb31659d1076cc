#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/line/caller_line.h"
#include "platform/clock.h"
#include "platform/fault.h"
#include "platform/signals.h"
#include "testing/scoped_pty.h"

namespace tovrak::platform {
namespace {

// What one write through the line puts on the far end of a socket pair.
std::string SentThrough(const std::string& setting, int caller, const std::string& text, Clock& clock) {
  auto line = OpenCallerLine({setting}, clock);
  EXPECT_EQ(line->Status(), 0x1954);
  EXPECT_TRUE(line->Write(text));
  std::string got(64, '\0');
  pollfd in{caller, POLLIN, 0};
  poll(&in, 1, 5000);  // a guard against hanging only
  const ssize_t n = read(caller, got.data(), got.size());
  got.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return got;
}

class OpenCallerLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSignalHandlers();
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair_), 0);
  }
  void TearDown() override {
    close(pair_[0]);
    close(pair_[1]);
  }
  std::string DoorFd() const { return std::to_string(pair_[0]); }
  int pair_[2] = {-1, -1};
  SystemClock clock_;
};

// Basic: raw and telnet descriptors, the prefix in any case.
TEST_F(OpenCallerLineTest, InheritedDescriptors) {
  EXPECT_EQ(SentThrough("fd:" + DoorFd(), pair_[1], "a\xFF", clock_), "a\xFF");
  EXPECT_EQ(SentThrough("telnet:" + DoorFd(), pair_[1], "a\xFF", clock_), "a\xFF\xFF");
  EXPECT_EQ(SentThrough("FD:" + DoorFd(), pair_[1], "b", clock_), "b");
  EXPECT_EQ(SentThrough("Telnet:" + DoorFd(), pair_[1], "\xFF", clock_), "\xFF\xFF");
}

TEST_F(OpenCallerLineTest, DevicePath) {
  const testing::ScopedPty pty;
  ASSERT_TRUE(pty.ok());
  auto line = OpenCallerLine({pty.SlavePath()}, clock_);
  EXPECT_EQ(line->Status(), 0x1954);
  EXPECT_TRUE(line->Write("z"));
  char byte = 0;
  pollfd in{pty.master(), POLLIN, 0};
  poll(&in, 1, 5000);  // a guard against hanging only
  EXPECT_EQ(read(pty.master(), &byte, 1), 1);
  EXPECT_EQ(byte, 'z');
  line.reset();
}

void ExpectFault68(const std::string& setting, Clock& clock, const std::string& detail) {
  SCOPED_TRACE(setting);
  try {
    OpenCallerLine({setting}, clock);
    ADD_FAILURE() << "opened";
  } catch (const Fault& fault) {
    EXPECT_EQ(fault.Number(), kFaultDeviceUnavailable);
    EXPECT_NE(std::string(fault.what()).find(detail), std::string::npos) << fault.what();
  }
}

// Errors: settings that name no line, a descriptor that is not open, a
// device that is not there.
TEST_F(OpenCallerLineTest, BadSettingsAreFault68) {
  const char* const malformed[] = {
      "COM1",           "fd:",     "fd:x",   "fd:-1",     "fd:+3", "fd:3x",       "fd: 3",
      "fd:99999999999", "telnet:", "tcp:23", "dev/ttyS0", "~/tty", " /dev/ttyS0", "fd\x01:3",
      "tcp:host",       "tcp::23", "tcp:h:0", "tcp:h:65536", "tcp:h:+1", "tcp:h:2x",
  };
  for (const char* setting : malformed) {
    ExpectFault68(setting, clock_, "TOVRAK_PORT must be fd:N, telnet:N, tcp:HOST:PORT or a device path");
  }
  const int closed = dup(pair_[0]);
  close(closed);
  ExpectFault68("fd:" + std::to_string(closed), clock_, "is not open");
  ExpectFault68("telnet:" + std::to_string(closed), clock_, "is not open");
  ExpectFault68("/dev/tovrak-no-such-device", clock_, "/dev/tovrak-no-such-device");
}

// tcp:HOST:PORT connects to a listener: raw bytes both ways, and the door's
// end closed with the line. Nobody listening, or no such host, is fault 68
// naming where the setting came from.
TEST_F(OpenCallerLineTest, TcpConnectsOutAndClosesItsEnd) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  auto* any = reinterpret_cast<sockaddr*>(&address);
  ASSERT_EQ(bind(listener, any, length), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  ASSERT_EQ(getsockname(listener, any, &length), 0);
  const std::string port = std::to_string(ntohs(address.sin_port));

  auto line = OpenCallerLine({"tcp:127.0.0.1:" + port, "--port"}, clock_);
  const int host = accept(listener, nullptr, nullptr);
  ASSERT_GE(host, 0);
  EXPECT_TRUE(line->Write("a\xFF"));
  char got[4] = {};
  pollfd in{host, POLLIN, 0};
  ASSERT_EQ(poll(&in, 1, 5000), 1);  // a guard against hanging only
  EXPECT_EQ(read(host, got, sizeof got), 2);
  EXPECT_EQ(std::string(got, 2), "a\xFF");
  line.reset();
  EXPECT_EQ(read(host, got, sizeof got), 0);
  close(host);
  close(listener);

  try {
    OpenCallerLine({"tcp:127.0.0.1:" + port, "--port"}, clock_);
    ADD_FAILURE() << "connected";
  } catch (const Fault& fault) {
    EXPECT_EQ(fault.Number(), kFaultDeviceUnavailable);
    EXPECT_EQ(std::string(fault.what()), "--port tcp:127.0.0.1:" + port + ": cannot connect: Connection refused");
  }
  ExpectFault68("tcp:no-such-host.invalid:23", clock_, "TOVRAK_PORT tcp:no-such-host.invalid:23: ");
}

}  // namespace
}  // namespace tovrak::platform
