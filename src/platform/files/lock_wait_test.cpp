#include "platform/files/lock_wait.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/fault.h"
#include "testing/temp_dir.h"

namespace tovrak::platform {
namespace {

// Two opens of one scratch file, as two nodes would have, and a fake clock
// for the waits.
class LockWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("DATA.DAT", "AAAABBBB");
    mine_ = open(dir_.PathTo("DATA.DAT").c_str(), O_RDWR | O_CLOEXEC);
    theirs_ = open(dir_.PathTo("DATA.DAT").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(mine_, 0);
    ASSERT_GE(theirs_, 0);
  }
  void TearDown() override {
    close(mine_);
    close(theirs_);
  }
  // Whether `fd` gets the lock within `waitMs` of the fake clock.
  bool Lock(int fd, LockKind kind, ByteRange range, int64_t waitMs = 0) {
    return WaitForLock(clock_, waitMs, fd, kind, range, {9, "DATA.DAT"});
  }

  testing::TempWorkDir dir_;
  FakeClock clock_;
  int mine_ = -1;
  int theirs_ = -1;
};

TEST_F(LockWaitTest, AFreeRangeIsTakenAtOnce) {
  const int64_t start = clock_.MonotonicMs();
  EXPECT_TRUE(Lock(mine_, LockKind::kExclusive, {4, 4}, 30000));
  EXPECT_EQ(clock_.MonotonicMs(), start);
}

TEST_F(LockWaitTest, ConflictsByKindAndRange) {
  ASSERT_TRUE(Lock(theirs_, LockKind::kShared, {4, 4}));
  EXPECT_TRUE(Lock(mine_, LockKind::kShared, {4, 4}));
  EXPECT_FALSE(Lock(mine_, LockKind::kExclusive, {6, 1}));
  EXPECT_TRUE(Lock(mine_, LockKind::kExclusive, {0, 4}));
  Unlock(mine_, {});
  Unlock(theirs_, {});
  EXPECT_TRUE(Lock(theirs_, LockKind::kExclusive, {}));  // the whole file, and on past its end
  EXPECT_FALSE(Lock(mine_, LockKind::kShared, {1000, 4}));
}

// The wait runs on the clock it is given: refused after exactly the wait,
// tried again every 50 ms in between.
TEST_F(LockWaitTest, TheWaitIsBoundedOnTheClock) {
  ASSERT_TRUE(Lock(theirs_, LockKind::kExclusive, {}));
  const int64_t start = clock_.MonotonicMs();
  EXPECT_FALSE(Lock(mine_, LockKind::kExclusive, {0, 4}, 30000));
  EXPECT_EQ(clock_.MonotonicMs() - start, 30000);
  EXPECT_FALSE(Lock(mine_, LockKind::kExclusive, {0, 4}, 0));
  EXPECT_EQ(clock_.MonotonicMs() - start, 30000);
}

// A clock whose third pause sees the other node let go.
class ReleasingClock : public FakeClock {
 public:
  ReleasingClock(int fd) : fd_(fd) {}
  int Poll(pollfd* fds, int count, int timeoutMs) override {
    if (++pauses == 3) Unlock(fd_, {});
    return FakeClock::Poll(fds, count, timeoutMs);
  }
  int pauses = 0;

 private:
  int fd_;
};

TEST_F(LockWaitTest, TheLockIsTakenOnceTheHolderLetsGo) {
  ASSERT_TRUE(Lock(theirs_, LockKind::kExclusive, {}));
  ReleasingClock clock(theirs_);
  const int64_t start = clock.MonotonicMs();
  EXPECT_TRUE(WaitForLock(clock, 30000, mine_, LockKind::kExclusive, {}, {}));
  EXPECT_EQ(clock.pauses, 3);
  EXPECT_EQ(clock.MonotonicMs() - start, 150);
}

TEST_F(LockWaitTest, OtherFailuresAreFaultsAtTheSite) {
  try {
    Lock(-1, LockKind::kExclusive, {});
    ADD_FAILURE() << "no fault for a bad descriptor";
  } catch (const Fault& fault) {
    EXPECT_EQ(fault.Number(), FaultNumberForErrno(EBADF));
    EXPECT_EQ(fault.Place(), 9);
    EXPECT_EQ(std::string(fault.what()).rfind("DATA.DAT: ", 0), 0u) << fault.what();
  }
}

}  // namespace
}  // namespace tovrak::platform
