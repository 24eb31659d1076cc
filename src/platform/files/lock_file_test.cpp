#include "platform/files/lock_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/clock.h"
#include "platform/fault.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace tovrak::platform {
namespace {

// The fault a lock attempt ends in, or 0 when it is granted.
int FaultOfLocking(LockFile& file) {
  try {
    const LockFile::Hold hold = file.Lock();
    return 0;
  } catch (const Fault& fault) {
    return fault.Number();
  }
}

TEST(LockFileTest, NameBesideTheDataFile) {
  const testing::TempWorkDir dir;
  std::filesystem::create_directory(dir.PathTo("Bull"));
  struct Case {
    std::string data, lock;
  };
  const Case cases[] = {
      {"TOVRAK.USR", "TOVRAKUS.LCK"},
      {"tovrak.msg", "TOVRAKMS.LCK"},
      {"ZEFHOF.ANS", "ZEFHOFAN.LCK"},
      {"BULLETIN", "BULLETIN.LCK"},
      {"LONGBULLETIN.A", "LONGBUA.LCK"},
      {"/srv/bbs/gen/TOPPLAY.ASC", "/srv/bbs/gen/TOPPLAAS.LCK"},
      {"bull\\top.asc", "Bull/TOPAS.LCK"},  // a DOS path; the directory found whatever its case
  };
  for (const Case& c : cases) EXPECT_EQ(LockFilePathFor(c.data), c.lock) << c.data;

  std::filesystem::create_directory(dir.PathTo("gen"));
  const testing::ScopedEnv drive("TOVRAK_DRIVE_C", dir.Path().c_str());
  EXPECT_EQ(LockFilePathFor("C:\\GEN\\TOP.ASC"), dir.PathTo("gen/TOPAS.LCK"));
}

// Holds nest; another descriptor of the lock file (another node) waits for
// the outermost one on its clock, and past its bounded wait gets fault 70.
TEST(LockFileTest, NestedHoldsAndTheBoundedWait) {
  const testing::TempWorkDir dir;
  FakeClock clock;
  LockFile mine("TOVRAK.USR", clock, 0, 100);
  LockFile other("tovrak.usr", clock);
  {
    const LockFile::Hold outer = mine.Lock();
    {
      const LockFile::Hold inner = mine.Lock();
      EXPECT_EQ(FaultOfLocking(other), kFaultPermissionDenied);
    }
    // The inner hold let go; the outer one still keeps the other out.
    const int64_t start = clock.MonotonicMs();
    EXPECT_EQ(FaultOfLocking(other), kFaultPermissionDenied);
    EXPECT_EQ(clock.MonotonicMs() - start, kDefaultLockFileWaitMs);
  }
  EXPECT_EQ(FaultOfLocking(other), 0);
  // The lock file stays, and the data file is never made by locking.
  EXPECT_TRUE(dir.Exists("TOVRAKUS.LCK"));
  EXPECT_FALSE(dir.Exists("TOVRAK.USR"));
}

TEST(LockFileTest, ALockFileThatCannotBeMadeIsAFault) {
  const testing::TempWorkDir dir;
  FakeClock clock;
  LockFile missingDirectory("nowhere/TOVRAK.USR", clock);
  EXPECT_EQ(FaultOfLocking(missingDirectory), kFaultPathNotFound);
}

// A node waiting for the lock gets it as soon as the other lets it go.
TEST(LockFileTest, AWaitingProcessGetsTheLockWhenItIsReleased) {
  const testing::TempWorkDir dir;
  SystemClock clock;
  int held[2];
  int release[2];
  ASSERT_EQ(pipe(held), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LockFile theirs("TOVRAK.USR", clock);
    const LockFile::Hold hold = theirs.Lock();
    char byte = 'h';
    if (write(held[1], &byte, 1) != 1 || read(release[0], &byte, 1) != 1) _exit(2);
    _exit(0);  // ending drops the lock
  }
  char byte = 0;
  ASSERT_EQ(read(held[0], &byte, 1), 1);
  LockFile mine("TOVRAK.USR", clock, 0, 100);
  EXPECT_EQ(FaultOfLocking(mine), kFaultPermissionDenied);
  ASSERT_EQ(write(release[1], &byte, 1), 1);
  LockFile patient("TOVRAK.USR", clock);  // the default wait, far longer than the child needs
  EXPECT_EQ(FaultOfLocking(patient), 0);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {held[0], held[1], release[0], release[1]}) close(fd);
}

}  // namespace
}  // namespace tovrak::platform
