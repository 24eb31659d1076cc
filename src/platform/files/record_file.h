// A file of fixed-length records numbered from 1, read and written in place
// one record at a time, as the BBS user files and the door's own data files
// are kept. Several nodes may work on one file at once: records and the whole
// file can be locked with byte-range locks of the open file, and a lock that
// is not granted within a bounded wait ends in fault 70.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files/lock_wait.h"

namespace tovrak::platform {

enum class RecordOpen {
  kReadOnly,   // an existing file, for reading
  kReadWrite,  // an existing file, for reading and writing
  kCreate,     // read and write; the file is made empty when there is none
};

inline constexpr int kDefaultLockWaitMs = 10000;

struct RecordFileOptions {
  RecordOpen open = RecordOpen::kReadOnly;
  int place = 0;  // the place the file's faults report
  int lockWaitMs = kDefaultLockWaitMs;
  Clock* clock = nullptr;  // what lock waits run on; the system clock when null
};

// A lock held on part of a record file; released when it is destroyed. It
// keeps its own descriptor of the open file, so it stays valid (and the lock
// held) even when the RecordFile is closed first.
class RecordLock {
 public:
  ~RecordLock();
  RecordLock(RecordLock&& other) noexcept;
  RecordLock& operator=(RecordLock&&) = delete;
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;

 private:
  friend class RecordFile;
  RecordLock(int fd, int64_t start, int64_t length) : fd_(fd), start_(start), length_(length) {}

  int fd_;
  int64_t start_;
  int64_t length_;  // 0: to the end of the file and beyond
};

class RecordFile {
 public:
  // Opens `path`, a DOS name found whatever its case (drive letters mapped).
  // Throws Fault: 53 no such file, 76 no such directory, 70 permission ...
  RecordFile(const std::string& path, size_t recordLength, RecordFileOptions options = {});
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const std::string& Path() const { return path_; }
  // Whole records in the file now: its length divided by the record length.
  int64_t RecordCount() const;
  // The file's length is not a whole number of records: it ends inside one.
  bool EndsInPartRecord() const;

  // Record `record`. Fault 63 for a number below 1 or a record wholly past
  // the end; fault 62 when the file ends inside the record.
  std::vector<uint8_t> Read(int64_t record) const;
  // Records `first` to `first + count - 1` in one read, end to end: the same
  // faults as Read for the range's last record.
  std::vector<uint8_t> ReadRecords(int64_t first, int64_t count) const;
  // Writes `bytes` (exactly one record) as record `record`, in place or as
  // the next record after the last. Fault 63 for a number below 1 or one that
  // would leave a gap; fault 50 for a buffer of another length. A write that
  // fails past the file's old end (a full disk) is cut back to the whole
  // records the file had before the fault is thrown.
  void Write(int64_t record, std::span<const uint8_t> bytes);
  // Writes whole records end to end from record `first` in one go (a run of
  // neighbours rewritten together): the same faults as Write.
  void WriteRecords(int64_t first, std::span<const uint8_t> bytes);

  // Cuts a part of a record at the end of the file (what a write cut short
  // by an older program left) and returns its length in bytes, 0 when the
  // file holds whole records. Only under a lock that keeps every other
  // writer of the file out: another's append in progress looks the same.
  int64_t CutPartRecord();

  // Waits (up to the lock wait) for a lock of one record or of the whole
  // file; fault 70 when it is not granted in time, 63 for a record below 1.
  // Locks taken through one RecordFile do not nest: releasing one frees its
  // bytes even where another of them covers the same bytes.
  RecordLock LockRecord(int64_t record, LockKind kind = LockKind::kExclusive) const;
  RecordLock LockAll(LockKind kind = LockKind::kExclusive) const;

  // Closes the file; any use after this is fault 52. Locks still held stay.
  void Close();

 private:
  int Fd() const;
  int64_t Size() const;
  void CutTo(int64_t length) noexcept;
  int64_t Offset(int64_t record) const;
  RecordLock Lock(int64_t start, int64_t length, LockKind kind) const;

  std::string path_;
  size_t length_;
  RecordFileOptions options_;
  int fd_ = -1;
};

// Opens `path`, reads record `record` under a shared lock of it and closes
// the file: the faults of the constructor and of Read. The lock waits on `clock`.
std::vector<uint8_t> ReadOneRecord(Clock& clock, const std::string& path, size_t recordLength, int64_t record, int place = 0);

// Opens the existing `path` and rewrites record `record`, which must already
// be there (fault 63 otherwise: the file is never made longer), under an
// exclusive lock of it; then closes the file. Fault 50 when `bytes` is not
// one record long. The lock waits on `clock`.
void RewriteOneRecord(Clock& clock, const std::string& path, size_t recordLength, int64_t record,
                      std::span<const uint8_t> bytes, int place = 0);

}  // namespace tovrak::platform
