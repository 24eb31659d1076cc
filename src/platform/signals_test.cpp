#include "platform/signals.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace tovrak::platform {
namespace {

class SignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSignalHandlers();
    ClearHangupForTest();
  }
  void TearDown() override { ClearHangupForTest(); }
};

// Basic: each hang-up or termination signal is recorded, not fatal.
TEST_F(SignalsTest, HangupSignalsAreRecorded) {
  for (const int signal : {SIGHUP, SIGTERM, SIGQUIT, SIGINT}) {
    SCOPED_TRACE(signal);
    EXPECT_FALSE(HangupSignalled());
    raise(signal);
    EXPECT_TRUE(HangupSignalled());
    ClearHangupForTest();
  }
  RaiseHangupForTest();
  EXPECT_TRUE(HangupSignalled());
}

// A write to a socket whose peer has gone fails with EPIPE instead of ending
// the process.
TEST_F(SignalsTest, BrokenPipeIsNotFatal) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  close(pair[1]);
  errno = 0;
  EXPECT_EQ(write(pair[0], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(pair[0]);
  EXPECT_FALSE(HangupSignalled());
}

// A blocking read is not restarted after the handler: it returns EINTR, so
// a wait never outlasts a hang-up. A byte written after 5 s ends a read that
// was wrongly restarted, failing the test instead of hanging it.
TEST_F(SignalsTest, InterruptedCallsAreNotRestarted) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::atomic<bool> done{false};
  const pthread_t reader = pthread_self();
  std::thread sender([&] {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < giveUp) {
      pthread_kill(reader, SIGHUP);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!done) {
      EXPECT_EQ(write(fds[1], "x", 1), 1);
    }
  });
  char byte = 0;
  const ssize_t n = read(fds[0], &byte, 1);
  const int err = errno;
  done = true;
  sender.join();
  EXPECT_EQ(n, -1);
  EXPECT_EQ(err, EINTR);
  EXPECT_TRUE(HangupSignalled());
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace tovrak::platform
