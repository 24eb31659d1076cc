/*
 * Keeps a file of fixed-length records open on one descriptor and maps record numbers to byte
 * offsets. Each number, range and buffer length is checked before any pread or pwrite, and
 * failures become faults that carry the options' place. Every operation goes through Fd first, so
 * a closed file answers with fault 52. Locks are taken on a duplicate of that descriptor, which
 * shares its open file description; the RecordLock owns the duplicate, so a lock outlives Close
 * and is released only when the RecordLock is destroyed. ReadOneRecord and RewriteOneRecord pair
 * an open, a lock and one access, and release the lock before the file closes.
 */
#include "platform/files/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include "platform/files/dos_path.h"
#include "platform/files/regular_file.h"
#include "platform/fault.h"

namespace tovrak::platform {

namespace {

// kCreate adds O_CREAT without O_TRUNC, so an existing file keeps its records; only kReadOnly
// opens without write access.
int OpenFlags(RecordOpen open) {
  switch (open) {
    case RecordOpen::kReadOnly: return O_RDONLY;
    case RecordOpen::kReadWrite: return O_RDWR;
    case RecordOpen::kCreate: return O_RDWR | O_CREAT;
  }
  return O_RDONLY;
}

// A descriptor closed on every way out unless released.
class FdGuard {
 public:
  explicit FdGuard(int fd) : fd_(fd) {}
  ~FdGuard() {
    if (fd_ >= 0) close(fd_);
  }
  FdGuard(const FdGuard&) = delete;
  FdGuard& operator=(const FdGuard&) = delete;
  int Get() const { return fd_; }
  // Hands the descriptor to a new owner and leaves -1, so the destructor closes nothing.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

// ---- RecordLock ----

RecordLock::~RecordLock() {
  // A moved-from lock holds -1 and releases nothing. The explicit Unlock is needed because the
  // lock belongs to the open file description, and the RecordFile's own descriptor may keep that
  // description alive after this duplicate closes.
  if (fd_ < 0) return;
  Unlock(fd_, {start_, length_});
  close(fd_);
}

// The source is left with -1, so only the new lock releases the range.
RecordLock::RecordLock(RecordLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), start_(other.start_), length_(other.length_) {}

// ---- RecordFile ----

RecordFile::RecordFile(const std::string& path, size_t recordLength, RecordFileOptions options)
    : path_(FindFileAnyCase(path).value_or(MapDosPath(path))), length_(recordLength), options_(options) {
  // Checked before the open so no descriptor is taken, and so that RecordCount, Offset and
  // EndsInPartRecord never divide by zero. When no file matches in any case, path_ is the mapped
  // DOS path, which is the name kCreate then makes.
  if (length_ == 0) throw Fault(kFaultFieldOverflow, options_.place, path_ + ": record length 0");
  fd_ = OpenRegularFile(path_, OpenFlags(options_.open), options_.place);
  if (fd_ < 0) ThrowFileErrno(errno, options_.place, path_);
}

RecordFile::~RecordFile() { Close(); }

void RecordFile::Close() {
  // A second call does nothing, since fd_ is already -1; locks keep their own duplicates and stay
  // held.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

int RecordFile::Fd() const {
  if (fd_ < 0) throw Fault(kFaultBadFileNumber, options_.place, path_ + ": file is closed");
  return fd_;
}

// Integer division drops a trailing part record: 10 bytes of 4-byte records give 2.
int64_t RecordFile::RecordCount() const { return Size() / static_cast<int64_t>(length_); }

int64_t RecordFile::Offset(int64_t record) const {
  const auto length = static_cast<int64_t>(length_);
  // Rejects numbers below 1 and any number whose offset plus one record would pass INT64_MAX. With
  // length 4, record INT64_MAX gives record - 1 = INT64_MAX - 1, which is above (INT64_MAX - 4) /
  // 4, so the result is fault 63 rather than an overflowing multiply.
  if (record < 1 || record - 1 > (std::numeric_limits<int64_t>::max() - length) / length) {
    throw Fault(kFaultBadRecordNumber, options_.place, path_ + ": bad record number " + std::to_string(record));
  }
  return (record - 1) * length;
}

bool RecordFile::EndsInPartRecord() const { return Size() % static_cast<int64_t>(length_) != 0; }

std::vector<uint8_t> RecordFile::Read(int64_t record) const { return ReadRecords(record, 1); }

std::vector<uint8_t> RecordFile::ReadRecords(int64_t first, int64_t count) const {
  // Fd and Offset run before the count check, so a closed file or a bad first number faults even
  // for a count of 0.
  const int fd = Fd();
  const int64_t offset = Offset(first);
  if (count <= 0) return {};
  const int64_t whole = RecordCount();
  // Tests whether the last record, first + count - 1, lies past the whole records, written as a
  // subtraction so a huge count cannot overflow. With "AAAABBBBCC" and length 4 (whole = 2),
  // ReadRecords(2, 2) ends at record 3, which is whole + 1 in a file ending in a part record, so
  // fault 62; Read(4) ends at 4 and gets fault 63.
  if (count - 1 > whole - first) {
    // An overflowing last is set to 0, which never equals whole + 1, so a huge count gets fault
    // 63.
    const int64_t last = count - 1 > std::numeric_limits<int64_t>::max() - first ? 0 : first + count - 1;
    const bool cut = last == whole + 1 && EndsInPartRecord();
    // Names the first record that is not wholly in the file.
    const std::string which = path_ + ": record " + std::to_string(std::max(first, whole + 1));
    if (cut) throw Fault(kFaultInputPastEnd, options_.place, which + " is cut short by the end of the file");
    throw Fault(kFaultBadRecordNumber, options_.place, which + " is past the end of the file");
  }
  const size_t wanted = static_cast<size_t>(count) * length_;
  std::vector<uint8_t> bytes(wanted);
  size_t got = 0;
  while (got < wanted) {
    const auto at = static_cast<off_t>(offset + static_cast<int64_t>(got));
    const ssize_t n = pread(fd, bytes.data() + got, wanted - got, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(errno, options_.place, path_);
    // A zero read means the file shrank after RecordCount was taken, so the range is no longer all
    // there.
    if (n == 0) throw Fault(kFaultInputPastEnd, options_.place, path_ + ": cut short while it was read");
    got += static_cast<size_t>(n);
  }
  return bytes;
}

void RecordFile::Write(int64_t record, std::span<const uint8_t> bytes) {
  // The length is checked here, before WriteRecords looks at the record number, so a wrong-length
  // buffer is fault 50 whatever the number.
  if (bytes.size() != length_) {
    throw Fault(kFaultFieldOverflow, options_.place,
                path_ + ": " + std::to_string(bytes.size()) + " bytes for a record of " + std::to_string(length_));
  }
  WriteRecords(record, bytes);
}

void RecordFile::WriteRecords(int64_t first, std::span<const uint8_t> bytes) {
  const int fd = Fd();
  if (bytes.empty() || bytes.size() % length_ != 0) {
    throw Fault(kFaultFieldOverflow, options_.place,
                path_ + ": " + std::to_string(bytes.size()) + " bytes for records of " + std::to_string(length_));
  }
  const int64_t offset = Offset(first);
  // RecordCount() + 1 is allowed: it starts at the end of the last whole record, so an append
  // overwrites a part record left there, as "CC" becomes "cccc" in the tests.
  if (first > RecordCount() + 1) {
    throw Fault(kFaultBadRecordNumber, options_.place,
                path_ + ": record " + std::to_string(first) + " would leave a gap after the last record");
  }
  // The size before writing decides whether a failed write must be cut back.
  const int64_t before = Size();
  size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + put, bytes.size() - put, static_cast<off_t>(offset + put));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is saved first because CutTo's fstat and ftruncate may change it. For "AAAABBBBC" (9
      // bytes) and four bytes at offset 8 under a 10-byte limit, 2 bytes land, the next pwrite
      // fails, and the file is cut to 9 - 9 % 4 = 8.
      const int error = errno;
      // A write that ran past the old end and stopped (a full disk) leaves
      // whole records or nothing of it: the part of a record is cut again.
      if (offset + static_cast<int64_t>(bytes.size()) > before) CutTo(before - before % static_cast<int64_t>(length_));
      ThrowErrno(error, options_.place, path_);
    }
    put += static_cast<size_t>(n);
  }
}

int64_t RecordFile::CutPartRecord() {
  const int64_t size = Size();
  const int64_t part = size % static_cast<int64_t>(length_);
  // ftruncate runs only when there is a part to cut; "AAAABBBBCC" loses 10 % 4 = 2 bytes.
  if (part != 0 && ftruncate(Fd(), static_cast<off_t>(size - part)) != 0) ThrowErrno(errno, options_.place, path_);
  return part;
}

int64_t RecordFile::Size() const {
  struct stat st {};
  if (fstat(Fd(), &st) != 0) ThrowErrno(errno, options_.place, path_);
  return static_cast<int64_t>(st.st_size);
}

// Uses fd_ directly rather than Fd, so nothing is thrown while a write error is on its way out,
// and it only ever shortens the file.
void RecordFile::CutTo(int64_t length) noexcept {
  struct stat st {};
  // A cut that fails too leaves the part record for the next writer to mend.
  if (fstat(fd_, &st) == 0 && st.st_size > length) (void)!ftruncate(fd_, static_cast<off_t>(length));
}

RecordLock RecordFile::LockRecord(int64_t record, LockKind kind) const {
  // Offset both checks the number and gives the start; a record past the end is not refused, so a
  // lock may cover records not yet written.
  return Lock(Offset(record), static_cast<int64_t>(length_), kind);
}

// Length 0 reaches to the end of the file however long it grows.
RecordLock RecordFile::LockAll(LockKind kind) const { return Lock(0, 0, kind); }

RecordLock RecordFile::Lock(int64_t start, int64_t length, LockKind kind) const {
  // The duplicate shares the open file description, and with it the lock owner, so the lock is the
  // RecordFile's own. The guard closes the duplicate if the wait throws or gives up.
  FdGuard own(fcntl(Fd(), F_DUPFD_CLOEXEC, 0));
  if (own.Get() < 0) ThrowErrno(errno, options_.place, path_);
  // Failures other than a conflict throw from inside WaitForLock; false means only that the wait
  // ran out.
  if (!WaitForLock(ClockOrSystem(options_.clock), options_.lockWaitMs, own.Get(), kind, {start, length},
                   {options_.place, path_})) {
    throw Fault(kFaultPermissionDenied, options_.place,
                path_ + ": locked by another user for more than " + std::to_string(options_.lockWaitMs) + " ms");
  }
  return RecordLock(own.Release(), start, length);
}

// ---- One-record access ----

std::vector<uint8_t> ReadOneRecord(Clock& clock, const std::string& path, size_t recordLength, int64_t record,
                                   int place) {
  const RecordFile file(path, recordLength, {.open = RecordOpen::kReadOnly, .place = place, .clock = &clock});
  // The lock is declared after the file, so it is destroyed first and its range is released before
  // the file closes.
  const RecordLock lock = file.LockRecord(record, LockKind::kShared);
  return file.Read(record);
}

void RewriteOneRecord(Clock& clock, const std::string& path, size_t recordLength, int64_t record,
                      std::span<const uint8_t> bytes, int place) {
  RecordFile file(path, recordLength, {.open = RecordOpen::kReadWrite, .place = place, .clock = &clock});
  const RecordLock lock = file.LockRecord(record);
  // Checked under the lock, so a file that another node cut short after the open is seen. Unlike
  // Write, the record after the last is refused, so the file never grows.
  if (record > file.RecordCount()) {
    throw Fault(kFaultBadRecordNumber, place,
                file.Path() + ": record " + std::to_string(record) + " is no longer in the file");
  }
  file.Write(record, bytes);
}

}  // namespace tovrak::platform
