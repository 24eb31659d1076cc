// A lock file beside a data file, for work on the whole data file that must
// not interleave with another node's: finding or adding a player, closing the
// month, rewriting a bulletin. The lock file is created when missing and is
// never deleted or renamed, so every node always locks the same file, even
// while the data file itself is emptied or replaced.
//
// Keep one LockFile per data file in a process: it keeps one descriptor, and
// holds on it nest (only the outermost takes and drops the lock). The lock is
// an exclusive open-file-description lock; a wait for it is bounded, and a
// lock not granted in time ends in fault 70.
#pragma once

#include <string>

#include "platform/clock.h"

namespace tovrak::platform {

inline constexpr int kDefaultLockFileWaitMs = 30000;

// The lock file for `dataPath`, in the same directory: the name cut to six
// characters followed by the first two of its extension, with ".LCK", in
// capitals (TOVRAK.USR -> TOVRAKUS.LCK, ZEFHOF.ANS -> ZEFHOFAN.LCK).
std::string LockFilePathFor(const std::string& dataPath);

class LockFile {
 public:
  // Releases its lock file's lock when it goes (the outermost hold).
  class Hold {
   public:
    explicit Hold(LockFile* owner) : owner_(owner) {}
    Hold(Hold&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
    Hold& operator=(Hold&&) = delete;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold();

   private:
    LockFile* owner_;
  };

  // Nothing is opened until the first Lock. The wait runs on `clock`;
  // `place` is what faults report.
  LockFile(std::string dataPath, Clock& clock, int place = 0, int waitMs = kDefaultLockFileWaitMs);
  ~LockFile();
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Waits for the whole-file lock (or nests in one already held). Faults:
  // 70 when it is not granted within the wait, or the lock file's own (76 no
  // such directory, 70 permission, ...) when it cannot be opened.
  [[nodiscard]] Hold Lock();

 private:
  void Open();
  void Acquire();
  void Release();

  std::string dataPath_;
  std::string path_;  // the lock file, once opened
  int place_;
  int waitMs_;
  Clock& clock_;
  int fd_ = -1;
  int depth_ = 0;
};

}  // namespace tovrak::platform
