#include "platform/clock.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/signals.h"

namespace tovrak::platform {
namespace {

void ExpectWallTime(const WallTime& actual, const WallTime& expected) {
  EXPECT_EQ(actual.year, expected.year);
  EXPECT_EQ(actual.month, expected.month);
  EXPECT_EQ(actual.day, expected.day);
  EXPECT_EQ(actual.hour, expected.hour);
  EXPECT_EQ(actual.minute, expected.minute);
  EXPECT_EQ(actual.second, expected.second);
}

TEST(FakeClockTest, WallTimeRollsOver) {
  struct Case {
    WallTime start;
    int64_t advanceMs;
    WallTime expected;
  };
  const Case cases[] = {
      // No change, and a plain second.
      {{2026, 3, 14, 13, 5, 9}, 0, {2026, 3, 14, 13, 5, 9}},
      {{2026, 3, 14, 13, 5, 9}, 999, {2026, 3, 14, 13, 5, 9}},
      {{2026, 3, 14, 13, 5, 9}, 1000, {2026, 3, 14, 13, 5, 10}},
      // Midnight, month and year ends.
      {{2026, 3, 31, 23, 59, 50}, 10000, {2026, 4, 1, 0, 0, 0}},
      {{2026, 4, 30, 23, 59, 59}, 1000, {2026, 5, 1, 0, 0, 0}},
      {{2025, 12, 31, 23, 59, 59}, 1000, {2026, 1, 1, 0, 0, 0}},
      // February: leap years, a century that is not one, one that is.
      {{2024, 2, 28, 23, 59, 59}, 1000, {2024, 2, 29, 0, 0, 0}},
      {{2024, 2, 29, 23, 59, 59}, 1000, {2024, 3, 1, 0, 0, 0}},
      {{2026, 2, 28, 23, 59, 59}, 1000, {2026, 3, 1, 0, 0, 0}},
      {{2100, 2, 28, 12, 0, 0}, 86400000, {2100, 3, 1, 12, 0, 0}},
      {{2000, 2, 28, 12, 0, 0}, 86400000, {2000, 2, 29, 12, 0, 0}},
      // Long spans, and times before 1980.
      {{1980, 1, 1, 0, 0, 0}, 366LL * 86400000, {1981, 1, 1, 0, 0, 0}},
      {{2026, 3, 14, 0, 0, 0}, 365LL * 86400000, {2027, 3, 14, 0, 0, 0}},
      {{1979, 12, 31, 23, 59, 59}, 1000, {1980, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.year << '-' << c.start.month << '-' << c.start.day << " +"
                                    << c.advanceMs);
    FakeClock clock(c.start);
    clock.Advance(c.advanceMs);
    ExpectWallTime(clock.Now(), c.expected);
  }
}

TEST(FakeClockTest, AdvanceSetAndSleep) {
  FakeClock clock;
  const int64_t start = clock.MonotonicMs();
  clock.Advance(1500);
  EXPECT_EQ(clock.MonotonicMs(), start + 1500);
  EXPECT_EQ(clock.SleptMs(), 0);

  // Setting the wall clock (midnight, a sysop's correction) never moves the
  // monotonic one; neither clock runs backwards.
  clock.SetWallTime({2026, 1, 1, 0, 0, 0});
  clock.Advance(-5000);
  EXPECT_EQ(clock.MonotonicMs(), start + 1500);
  ExpectWallTime(clock.Now(), {2026, 1, 1, 0, 0, 0});

  clock.SleepMs(2000);
  clock.SleepMs(250);
  EXPECT_EQ(clock.SleptMs(), 2250);
  EXPECT_EQ(clock.MonotonicMs(), start + 3750);
  ExpectWallTime(clock.Now(), {2026, 1, 1, 0, 0, 2});
}

class FakeClockPollTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
  void TearDown() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  int Poll(int timeoutMs) {
    pollfd p{fds_[0], POLLIN, 0};
    return clock_.Poll(&p, 1, timeoutMs);
  }

  int fds_[2] = {-1, -1};
  FakeClock clock_;
};

TEST_F(FakeClockPollTest, NothingReadyAdvancesByTheTimeout) {
  const int64_t start = clock_.MonotonicMs();
  EXPECT_EQ(Poll(500), 0);
  EXPECT_EQ(clock_.MonotonicMs(), start + 500);
  EXPECT_EQ(Poll(0), 0);
  EXPECT_EQ(clock_.MonotonicMs(), start + 500);
  // An endless wait on nothing still returns, a second later.
  EXPECT_EQ(Poll(-1), 0);
  EXPECT_EQ(clock_.MonotonicMs(), start + 1500);
  EXPECT_EQ(clock_.SleptMs(), 0);
}

TEST_F(FakeClockPollTest, ReadyDescriptorReturnsAtOnce) {
  ASSERT_EQ(write(fds_[1], "k", 1), 1);
  const int64_t start = clock_.MonotonicMs();
  pollfd p{fds_[0], POLLIN, 0};
  EXPECT_EQ(clock_.Poll(&p, 1, 5000), 1);
  EXPECT_NE(p.revents & POLLIN, 0);
  EXPECT_EQ(clock_.MonotonicMs(), start);
}

TEST(SystemClockTest, MonotonicNeverGoesBackAndNowIsADate) {
  SystemClock clock;
  int64_t last = clock.MonotonicMs();
  for (int i = 0; i < 1000; ++i) {
    const int64_t now = clock.MonotonicMs();
    ASSERT_GE(now, last);
    last = now;
  }
  const WallTime now = clock.Now();
  EXPECT_GE(now.year, 2000);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
}

TEST(SystemClockTest, PollReportsReadyAndTimesOut) {
  SystemClock clock;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pollfd p{fds[0], POLLIN, 0};
  EXPECT_EQ(clock.Poll(&p, 1, 1), 0);
  ASSERT_EQ(write(fds[1], "k", 1), 1);
  EXPECT_EQ(clock.Poll(&p, 1, 1000), 1);
  close(fds[0]);
  close(fds[1]);
}

// Sends `signal` to the sleeping thread again and again until it wakes, so
// that the test cannot depend on which comes first, the signal or the sleep.
class Pester {
 public:
  explicit Pester(int signal) : target_(pthread_self()) {
    thread_ = std::thread([this, signal] {
      while (!done_) {
        pthread_kill(target_, signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  ~Pester() {
    done_ = true;
    thread_.join();
  }

 private:
  pthread_t target_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

TEST(SystemClockTest, SleepEndsOnHangup) {
  InstallSignalHandlers();
  ClearHangupForTest();
  SystemClock clock;
  const int64_t start = clock.MonotonicMs();
  {
    Pester pester(SIGHUP);
    clock.SleepMs(60000);
  }
  // A sleep that went on after the hang-up would have taken the whole minute.
  EXPECT_LT(clock.MonotonicMs() - start, 60000);
  EXPECT_TRUE(HangupSignalled());
  // Once hung up, no sleep waits at all.
  clock.SleepMs(60000);
  EXPECT_LT(clock.MonotonicMs() - start, 60000);
  ClearHangupForTest();
}

void IgnoreSignal(int) {}

TEST(SystemClockTest, SleepGoesOnAfterOtherSignals) {
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = IgnoreSignal;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  ClearHangupForTest();
  SystemClock clock;
  const int64_t start = clock.MonotonicMs();
  {
    Pester pester(SIGUSR1);
    clock.SleepMs(200);
  }
  // Interrupted several times, it still slept its whole time.
  EXPECT_GE(clock.MonotonicMs() - start, 200);
  sigaction(SIGUSR1, &previous, nullptr);
}

}  // namespace
}  // namespace tovrak::platform
