#include "platform/watch/watch_relay.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <future>
#include <string>

#include "testing/scoped_pty.h"

namespace tovrak::platform {
namespace {

constexpr int kGuardMs = 5000;

// Reads from `fd` until `text` has come or nothing more does.
std::string ReadUntil(int fd, const std::string& text) {
  std::string got;
  while (got.find(text) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    char buffer[256];
    if (poll(&p, 1, kGuardMs) <= 0) break;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

// The relay between a pseudo-terminal (the sysop's: the test types on its
// master side and reads what is drawn there) and a socket pair (the door's end
// is the test's), run on a thread of its own.
class WatchRelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.ok());
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair_), 0);
    relay_ = std::async(std::launch::async, [this] {
      thread_ = pthread_self();
      started_.set_value();
      return RelayWatcher(pair_[0], pty_.slave(), pty_.slave());
    });
    started_.get_future().wait();
  }
  // The door's end closed first: a relay still running ends on it.
  void TearDown() override {
    if (pair_[1] >= 0) close(pair_[1]);
    if (relay_.valid()) relay_.wait();
    close(pair_[0]);
  }
  void Type(const std::string& keys) {
    ASSERT_EQ(write(pty_.master(), keys.data(), keys.size()), ssize_t(keys.size()));
  }

  const winsize size_{30, 100, 0, 0};
  testing::ScopedPty pty_{&size_};
  int pair_[2] = {-1, -1};
  pthread_t thread_{};
  std::promise<void> started_;
  std::future<RelayEnd> relay_;
};

TEST_F(WatchRelayTest, SizeKeysScreenAndTheDetachKey) {
  const int door = pair_[1];
  EXPECT_EQ(ReadUntil(door, "t"), "\x1b[8;30;100t");
  Type("\x1b[21~hi");
  EXPECT_EQ(ReadUntil(door, "hi"), "\x1b[21~hi");
  ASSERT_EQ(write(door, "\x1b[2J screen", 11), 11);
  EXPECT_EQ(ReadUntil(pty_.master(), "screen"), "\x1b[2J screen");
  // A resize is reported again.
  winsize size{40, 132, 0, 0};
  ASSERT_EQ(ioctl(pty_.master(), TIOCSWINSZ, &size), 0);
  pthread_kill(thread_, SIGWINCH);
  EXPECT_EQ(ReadUntil(door, "t"), "\x1b[8;40;132t");
  // Ctrl-] ends it: what came before it goes, nothing after.
  Type("ok\x1dno");
  EXPECT_EQ(relay_.get(), RelayEnd::kDetached);
  EXPECT_EQ(ReadUntil(door, "ok"), "ok");
  termios settings{};
  ASSERT_EQ(tcgetattr(pty_.slave(), &settings), 0);
  EXPECT_NE(settings.c_lflag & ICANON, 0u);  // raw only while relaying
}

TEST_F(WatchRelayTest, EndsWhenTheDoorCloses) {
  EXPECT_EQ(ReadUntil(pair_[1], "t"), "\x1b[8;30;100t");
  close(pair_[1]);
  pair_[1] = -1;
  EXPECT_EQ(relay_.get(), RelayEnd::kDoorEnded);
}

}  // namespace
}  // namespace tovrak::platform
