/*
 * Puts a lock file beside a data file and takes a nesting exclusive lock on it. Lock opens the
 * file on first use and waits through WaitForLock only at depth zero. It returns a Hold whose
 * destruction calls Release, and the lock drops only when the depth returns to zero, while the
 * descriptor stays open until the LockFile goes.
 */
#include "platform/files/lock_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/ascii.h"
#include "platform/files/dos_path.h"
#include "platform/fault.h"
#include "platform/files/lock_wait.h"

namespace tovrak::platform {

namespace {

namespace fs = std::filesystem;

// `dir`'s entry named `name` whatever its case; `name` itself when none is.
std::string DirectoryEntry(const fs::path& dir, const std::string& name) {
  std::error_code error;
  // The exact name wins; otherwise the first matching directory in iteration order, which is not
  // sorted. A name with no match is kept, so the path still reads as written.
  if (fs::is_directory(dir / name, error)) return name;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (SameIgnoringCase(entry, name) && fs::is_directory(it->path(), error)) return entry;
  }
  return name;
}

// The directory of `dataPath` as it is on disk: a directory written in
// another case than it has (a path from a DOS-era configuration) is found.
fs::path DirectoryOnDisk(const std::string& dataPath) {
  // FindFileAnyCase settles the directory when the data file already exists; otherwise each
  // component of the mapped directory is matched one by one.
  const fs::path mapped(FindFileAnyCase(dataPath).value_or(MapDosPath(dataPath)));
  fs::path dir = mapped.parent_path();
  std::error_code error;
  if (dir.empty() || fs::is_directory(dir, error)) return dir;
  fs::path found = dir.root_path();
  for (const fs::path& part : dir.relative_path()) {
    found /= DirectoryEntry(found.empty() ? fs::path(".") : found, part.string());
  }
  return found;
}

std::string LockFileName(const std::string& dataName) {
  const size_t dot = dataName.rfind('.');
  const std::string stem = dataName.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : dataName.substr(dot + 1);
  // TOVRAK.USR splits into stem TOVRAK and extension USR, giving TOVRAKUS.LCK. BULLETIN has no
  // dot, so it keeps its first eight characters.
  return ToUpper(extension.empty() ? stem.substr(0, 8) : stem.substr(0, 6) + extension.substr(0, 2)) + ".LCK";
}

}  // namespace

std::string LockFilePathFor(const std::string& dataPath) {
  const fs::path dir = DirectoryOnDisk(dataPath);
  const std::string name = LockFileName(fs::path(MapDosPath(dataPath)).filename().string());
  return (dir / name).string();
}

LockFile::Hold::~Hold() {
  if (owner_ != nullptr) owner_->Release();
}

LockFile::LockFile(std::string dataPath, Clock& clock, int place, int waitMs)
    : dataPath_(std::move(dataPath)), place_(place), waitMs_(waitMs), clock_(clock) {}

LockFile::~LockFile() {
  if (fd_ >= 0) close(fd_);  // drops a lock still held
}

LockFile::Hold LockFile::Lock() {
  if (depth_ == 0) Acquire();
  ++depth_;
  return Hold(this);
}

void LockFile::Release() {
  // A Release with no hold outstanding does nothing, and inner holds only count down.
  if (depth_ == 0 || --depth_ > 0) return;
  Unlock(fd_, {});
}

void LockFile::Open() {
  const std::string wanted = LockFilePathFor(dataPath_);
  // An existing lock file in another case is reused, so nodes that spell the name differently
  // still share one file.
  path_ = FindFileAnyCase(wanted).value_or(wanted);
  fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ >= 0) return;
  ThrowFileErrno(errno, place_, path_);
}

void LockFile::Acquire() {
  if (fd_ < 0) Open();
  if (WaitForLock(clock_, waitMs_, fd_, LockKind::kExclusive, {}, {place_, path_})) return;
  throw Fault(kFaultPermissionDenied, place_,
              path_ + ": locked by another node for more than " + std::to_string(waitMs_ / 1000) + " s");
}

}  // namespace tovrak::platform
