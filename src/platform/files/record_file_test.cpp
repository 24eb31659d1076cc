/*
 * Exercises RecordFile against a scratch DATA.DAT holding two 4-byte records and a trailing
 * two-byte part record, comparing fault numbers and the file's bytes after each call. Locking
 * tests open the file twice, so the two opens conflict as two nodes would. Waits that must run out
 * use a FakeClock or a 100 ms wait, and one test uses a real thread that lets go. A process
 * file-size limit stands in for a full disk, to show that failed writes leave whole records. The
 * last tests cover ReadOneRecord and RewriteOneRecord, including that each fault keeps the place
 * it was given.
 */
#include "platform/files/record_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fault.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace tovrak::platform {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Returns the number of the Fault the action throws, or 0 when it returns normally; any other
// exception passes through.
int FaultNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Fault& fault) {
    return fault.Number();
  }
  return 0;
}

// Each test works in a scratch directory holding DATA.DAT: records of four
// bytes, "AAAA", "BBBB" and a last record cut short, "CC".
class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Write("DATA.DAT", "AAAABBBBCC"); }
  std::string Path() const { return dir_.PathTo("DATA.DAT"); }
  // Each call opens a new descriptor, so two results hold separate open file descriptions whose
  // locks conflict. No clock is set, so lock waits run on the system clock.
  RecordFile Open(RecordOpen open = RecordOpen::kReadWrite, int lockWaitMs = kDefaultLockWaitMs) const {
    return RecordFile(Path(), 4, {.open = open, .lockWaitMs = lockWaitMs});
  }

  testing::TempWorkDir dir_;
  // Handed to ReadOneRecord and RewriteOneRecord, so their default 10000 ms waits pass without
  // real time.
  FakeClock clock_;
};

TEST_F(RecordFileTest, RecordsAreReadAndWrittenInPlace) {
  RecordFile file = Open();
  // Ten bytes of four-byte records: the trailing "CC" does not count.
  EXPECT_EQ(file.RecordCount(), 2);
  EXPECT_EQ(Text(file.Read(1)), "AAAA");
  EXPECT_EQ(Text(file.Read(2)), "BBBB");
  EXPECT_EQ(Text(file.ReadRecords(1, 2)), "AAAABBBB");
  EXPECT_TRUE(file.EndsInPartRecord());
  file.Write(2, Bytes("bbbb"));
  EXPECT_EQ(dir_.Read("DATA.DAT"), "AAAAbbbbCC");
  // The record after the last whole one takes the place of the cut one:
  file.Write(3, Bytes("cccc"));
  // Record 4 is allowed now because writing record 3 raised the count to 3.
  file.Write(4, Bytes("dddd"));
  EXPECT_EQ(file.RecordCount(), 4);
  EXPECT_EQ(dir_.Read("DATA.DAT"), "AAAAbbbbccccdddd");
}

TEST_F(RecordFileTest, CreateMakesAMissingFileAndKeepsAnExistingOne) {
  {
    // kCreate makes the missing file empty; the scope closes it before its bytes are checked.
    RecordFile made(dir_.PathTo("NEW.DAT"), 4, {.open = RecordOpen::kCreate});
    EXPECT_EQ(made.RecordCount(), 0);
    made.Write(1, Bytes("NNNN"));
  }
  EXPECT_EQ(dir_.Read("NEW.DAT"), "NNNN");
  // kCreate on an existing file opens it without truncating.
  RecordFile kept(Path(), 4, {.open = RecordOpen::kCreate});
  EXPECT_EQ(kept.RecordCount(), 2);
  EXPECT_EQ(dir_.Read("DATA.DAT"), "AAAABBBBCC");
}

TEST_F(RecordFileTest, BadRecordNumbersAreFaults) {
  RecordFile file = Open();
  constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* name;
    std::function<void()> action;
    int fault;
  };
  // Every case runs on one open file. The huge numbers reach the overflow guard in Offset. "read a
  // range of a huge length" starts at a good record but ends beyond the int64 range, so it gets 63
  // rather than 62.
  const Case cases[] = {
      // Reading:
      {"read 0", [&] { file.Read(0); }, kFaultBadRecordNumber},
      {"read -1", [&] { file.Read(-1); }, kFaultBadRecordNumber},
      {"read the cut record", [&] { file.Read(3); }, kFaultInputPastEnd},
      {"read past the end", [&] { file.Read(4); }, kFaultBadRecordNumber},
      {"read a huge number", [&] { file.Read(kHuge); }, kFaultBadRecordNumber},
      {"read a range into the cut record", [&] { file.ReadRecords(2, 2); }, kFaultInputPastEnd},
      {"read a range past the end", [&] { file.ReadRecords(4, 2); }, kFaultBadRecordNumber},
      {"read a range of a huge length", [&] { file.ReadRecords(2, kHuge); }, kFaultBadRecordNumber},
      // Writing:
      {"write 0", [&] { file.Write(0, Bytes("xxxx")); }, kFaultBadRecordNumber},
      {"write leaving a gap", [&] { file.Write(4, Bytes("xxxx")); }, kFaultBadRecordNumber},
      {"write a huge number", [&] { file.Write(kHuge, Bytes("xxxx")); }, kFaultBadRecordNumber},
      {"write too few bytes", [&] { file.Write(1, Bytes("xxx")); }, 50},
      {"write too many bytes", [&] { file.Write(1, Bytes("xxxxx")); }, 50},
      // Locking:
      {"lock 0", [&] { file.LockRecord(0); }, kFaultBadRecordNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FaultNumberOf(c.action), c.fault);
  }
  // No failing call wrote anything, since every write fault here is raised before any pwrite.
  EXPECT_EQ(dir_.Read("DATA.DAT"), "AAAABBBBCC");
}

TEST_F(RecordFileTest, EmptyFileHasNoRecords) {
  dir_.Write("EMPTY.DAT", "");
  // 0 / 400 gives no records. Read(1) ends at record 1 = whole + 1, but the file does not end
  // inside a record, so it gets fault 63 rather than 62.
  const RecordFile file(dir_.PathTo("EMPTY.DAT"), 400);
  EXPECT_EQ(file.RecordCount(), 0);
  EXPECT_EQ(FaultNumberOf([&] { file.Read(1); }), kFaultBadRecordNumber);
}

TEST_F(RecordFileTest, OpeningFaults) {
  struct Case {
    const char* name;
    std::function<void()> action;
    int fault;
  };
  const Case cases[] = {
      {"no such file", [&] { RecordFile(dir_.PathTo("NONE.DAT"), 4); }, kFaultFileNotFound},
      {"no such directory", [&] { RecordFile(dir_.PathTo("NODIR/NONE.DAT"), 4); }, kFaultPathNotFound},
      {"created in no such directory",
       [&] { RecordFile(dir_.PathTo("NODIR/NONE.DAT"), 4, {.open = RecordOpen::kCreate}); }, kFaultPathNotFound},
      {"a directory", [&] { RecordFile(dir_.Path(), 4); }, kFaultPathFileAccess},
      {"record length 0", [&] { RecordFile(Path(), 0); }, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FaultNumberOf(c.action), c.fault);
  }
  // None of the failing opens left a NONE.DAT behind.
  EXPECT_FALSE(dir_.Exists("NONE.DAT"));
}

TEST_F(RecordFileTest, ReadOnlyOpenReadsButNeverWrites) {
  RecordFile file = Open(RecordOpen::kReadOnly);
  EXPECT_EQ(Text(file.Read(1)), "AAAA");
  // Only a nonzero fault is required: the write fails in pwrite and the exclusive lock in fcntl,
  // each on a descriptor opened without write access.
  EXPECT_NE(FaultNumberOf([&] { file.Write(1, Bytes("xxxx")); }), 0);
  EXPECT_NE(FaultNumberOf([&] { file.LockRecord(1, LockKind::kExclusive); }), 0);
  EXPECT_EQ(dir_.Read("DATA.DAT"), "AAAABBBBCC");
}

TEST_F(RecordFileTest, FileWithoutWritePermissionRefusesWritingOpen) {
  // Permission bits do not stop root, so the check could not hold there.
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  std::filesystem::permissions(Path(), std::filesystem::perms::owner_read);
  EXPECT_EQ(FaultNumberOf([&] { Open(RecordOpen::kReadWrite); }), kFaultPermissionDenied);
}

TEST_F(RecordFileTest, ClosedFileIsBadFileNumber) {
  RecordFile file = Open();
  file.Close();
  file.Close();  // twice does no harm
  // Each of these calls reaches Fd first.
  EXPECT_EQ(FaultNumberOf([&] { file.Read(1); }), kFaultBadFileNumber);
  EXPECT_EQ(FaultNumberOf([&] { file.Write(1, Bytes("xxxx")); }), kFaultBadFileNumber);
  EXPECT_EQ(FaultNumberOf([&] { file.RecordCount(); }), kFaultBadFileNumber);
  EXPECT_EQ(FaultNumberOf([&] { file.LockAll(); }), kFaultBadFileNumber);
}

TEST_F(RecordFileTest, DosNamesAreFoundWhateverTheirCase) {
  dir_.Write("pcb/main/users", "UUUU");
  // TOVRAK_DRIVE_C points drive C at the scratch directory. The test expects the upper-case DOS
  // name to resolve to the lower-case path written there.
  const testing::ScopedEnv drive("TOVRAK_DRIVE_C", dir_.Path().c_str());
  const RecordFile users("C:\\PCB\\MAIN\\USERS", 4);
  EXPECT_EQ(users.Path(), dir_.PathTo("pcb/main/users"));
  EXPECT_EQ(Text(users.Read(1)), "UUUU");
  // The lower-case name finds DATA.DAT too.
  EXPECT_EQ(Text(RecordFile(dir_.PathTo("data.dat"), 4).Read(2)), "BBBB");
}

// Records 1 and 3 stay free while another open of the file holds record 2;
// the other open's wait for it runs on the clock it was given.
// A file size limit for the process stands for a full disk: a write past it
// is cut short, and the next one fails (EFBIG, a full disk's fault).
class FileSizeLimit {
 public:
  // SIGXFSZ, whose default action ends the process, is ignored so that a write at the limit fails
  // with EFBIG instead; the old handler is kept for the destructor.
  explicit FileSizeLimit(rlim_t bytes) : ignored_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can raise
    // the soft one again.
    const rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // Restores the limit and then the signal handler, undoing the constructor in reverse.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, ignored_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*ignored_)(int);
};

// A write stopped by a full disk leaves whole records: what it put past the
// old end in part of a record is cut again, a whole record it rewrote stays.
TEST_F(RecordFileTest, AWriteCutShortLeavesWholeRecords) {
  struct Case {
    const char* name;
    const char* start;
    int64_t first;
    const char* bytes;
    const char* left;
  };
  // Under a 10-byte limit, the append over "AAAABBBBC" writes 2 of 4 bytes at offset 8 and fails
  // on the rest, and the file is cut to 8. The rewrite from record 2 writes "YYYYZZ" at offset 4
  // and fails, and the cut to 8 keeps the whole "YYYY".
  const Case cases[] = {
      {"an append", "AAAABBBB", 3, "XXXX", "AAAABBBB"},
      {"an append over a cut record", "AAAABBBBC", 3, "XXXX", "AAAABBBB"},
      {"a rewrite running past the end", "AAAABBBB", 2, "YYYYZZZZ", "AAAAYYYY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("DATA.DAT", c.start);
    RecordFile file = Open();
    int fault = 0;
    {
      // The limit ends with this scope, before the next case writes a fresh start.
      const FileSizeLimit full(10);
      fault = FaultNumberOf([&] { file.WriteRecords(c.first, Bytes(c.bytes)); });
    }
    EXPECT_EQ(fault, kFaultDiskFull);
    EXPECT_EQ(dir_.Read("DATA.DAT"), c.left);
  }
}

// The part of a record an older program left at the end is cut on request.
TEST_F(RecordFileTest, APartRecordAtTheEndIsCut) {
  RecordFile file = Open();
  // 10 % 4 = 2 bytes are cut; a second call finds nothing and leaves the file alone.
  EXPECT_EQ(file.CutPartRecord(), 2);
  EXPECT_EQ(dir_.Read("DATA.DAT"), "AAAABBBB");
  EXPECT_EQ(file.CutPartRecord(), 0);
  EXPECT_EQ(dir_.Read("DATA.DAT"), "AAAABBBB");
}

TEST_F(RecordFileTest, LockedRecordIsRefusedToAnotherOpenAfterTheWait) {
  FakeClock clock;
  const RecordFile holder = Open();
  // Only this open waits on the fake clock, so its refusal takes exactly the default wait without
  // real time.
  const RecordFile other(Path(), 4, {.open = RecordOpen::kReadWrite, .clock = &clock});
  std::optional<RecordLock> held(holder.LockRecord(2));
  const int64_t start = clock.MonotonicMs();
  EXPECT_EQ(FaultNumberOf([&] { other.LockRecord(2); }), kFaultPermissionDenied);
  EXPECT_EQ(clock.MonotonicMs() - start, kDefaultLockWaitMs);
  // The whole-file lock overlaps record 2 and is refused too.
  EXPECT_EQ(FaultNumberOf([&] { other.LockAll(); }), kFaultPermissionDenied);
  EXPECT_EQ(FaultNumberOf([&] { other.LockRecord(1); }), 0);
  // Record 3 is only a part record, but locks do not check the record count.
  EXPECT_EQ(FaultNumberOf([&] { other.LockRecord(3); }), 0);
  held.reset();
  // Destroying the RecordLock unlocks record 2 for the other open.
  EXPECT_EQ(FaultNumberOf([&] { other.LockRecord(2); }), 0);
}

TEST_F(RecordFileTest, SharedLocksGoTogetherAndKeepOutAnExclusiveOne) {
  const RecordFile first = Open(RecordOpen::kReadOnly);
  // A 100 ms wait on the real clock keeps the expected refusal short.
  const RecordFile second = Open(RecordOpen::kReadWrite, 100);
  const RecordLock reading = first.LockRecord(1, LockKind::kShared);
  EXPECT_EQ(FaultNumberOf([&] { second.LockRecord(1, LockKind::kShared); }), 0);
  EXPECT_EQ(FaultNumberOf([&] { second.LockRecord(1); }), kFaultPermissionDenied);
}

TEST_F(RecordFileTest, WholeFileLockCoversRecordsBeyondTheEnd) {
  const RecordFile holder = Open();
  const RecordFile other = Open(RecordOpen::kReadWrite, 100);
  const RecordLock all = holder.LockAll();
  EXPECT_EQ(FaultNumberOf([&] { other.LockRecord(1); }), kFaultPermissionDenied);
  // Record 1000 starts at byte 3996, far past the end, yet the length-0 lock covers it.
  EXPECT_EQ(FaultNumberOf([&] { other.LockRecord(1000); }), kFaultPermissionDenied);
}

// The locks belong to the open file, not to the process: closing some other
// descriptor of the same file (as any library might) keeps them, and a lock
// lives on after its RecordFile is closed until it is released itself.
TEST_F(RecordFileTest, LockSurvivesClosingOtherDescriptors) {
  RecordFile holder = Open();
  const RecordFile other = Open(RecordOpen::kReadWrite, 100);
  std::optional<RecordLock> held(holder.LockRecord(2));
  // Opens and closes a third descriptor of the same file; the holder's lock stays.
  Open().Close();
  EXPECT_EQ(FaultNumberOf([&] { other.LockRecord(2); }), kFaultPermissionDenied);
  // The lock keeps its own duplicate descriptor, so it stays held after the holder's close.
  holder.Close();
  EXPECT_EQ(FaultNumberOf([&] { other.LockRecord(2); }), kFaultPermissionDenied);
  held.reset();
  EXPECT_EQ(FaultNumberOf([&] { other.LockRecord(2); }), 0);
}

TEST_F(RecordFileTest, LockWaitEndsWhenTheHolderLetsGo) {
  const RecordFile holder = Open();
  const RecordFile waiter = Open();  // the default wait, far longer than the holder keeps it
  std::optional<RecordLock> held(holder.LockRecord(2));
  // Releases the lock from another thread after 150 ms of real time, while the waiter retries
  // every 50 ms well inside its 10000 ms wait.
  std::thread release([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    held.reset();
  });
  EXPECT_EQ(FaultNumberOf([&] { waiter.LockRecord(2); }), 0);
  release.join();
}

TEST_F(RecordFileTest, OneRecordReadAndRewritten) {
  EXPECT_EQ(Text(ReadOneRecord(clock_, Path(), 4, 2)), "BBBB");
  // Only record 1 changes; the part record "CC" is left as it was.
  RewriteOneRecord(clock_, Path(), 4, 1, Bytes("aaaa"));
  EXPECT_EQ(dir_.Read("DATA.DAT"), "aaaaBBBBCC");
}

// While another open holds the record, both wait on the clock they are given.
TEST_F(RecordFileTest, OneRecordWaitsOnTheGivenClock) {
  const RecordFile holder = Open();
  const RecordLock held = holder.LockRecord(1);
  // Both the shared read and the exclusive rewrite conflict with the holder's exclusive lock on
  // record 1, so each uses up exactly the default wait on clock_.
  for (const auto& access : std::initializer_list<std::function<void()>>{
           [&] { ReadOneRecord(clock_, Path(), 4, 1); }, [&] { RewriteOneRecord(clock_, Path(), 4, 1, Bytes("aaaa")); }}) {
    const int64_t start = clock_.MonotonicMs();
    EXPECT_EQ(FaultNumberOf(access), kFaultPermissionDenied);
    EXPECT_EQ(clock_.MonotonicMs() - start, kDefaultLockWaitMs);
  }
}

TEST_F(RecordFileTest, OneRecordFaultsCarryTheirPlace) {
  struct Case {
    const char* name;
    std::function<void()> action;
    int fault;
  };
  // "rewrite the cut record" asks for record 3, one past the two whole ones. Write alone would
  // accept it as an append, but RewriteOneRecord refuses it with 63.
  const Case cases[] = {
      {"missing", [&] { ReadOneRecord(clock_, dir_.PathTo("NONE.DAT"), 4, 1, 77); }, kFaultFileNotFound},
      {"cut short", [&] { ReadOneRecord(clock_, Path(), 4, 3, 77); }, kFaultInputPastEnd},
      // A rewrite never makes the file longer:
      {"rewrite the cut record", [&] { RewriteOneRecord(clock_, Path(), 4, 3, Bytes("cccc"), 77); }, kFaultBadRecordNumber},
      {"rewrite past the end", [&] { RewriteOneRecord(clock_, Path(), 4, 9, Bytes("cccc"), 77); }, kFaultBadRecordNumber},
      {"rewrite with a wrong length", [&] { RewriteOneRecord(clock_, Path(), 4, 1, Bytes("aa"), 77); }, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.action();
      ADD_FAILURE() << "no fault";
    } catch (const Fault& fault) {
      EXPECT_EQ(fault.Number(), c.fault);
      EXPECT_EQ(fault.Place(), 77);
    }
  }
  // None of the faulting calls changed the file.
  EXPECT_EQ(dir_.Read("DATA.DAT"), "AAAABBBBCC");
}

}  // namespace
}  // namespace tovrak::platform
