#include "platform/lock_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "platform/dos_files.h"
#include "platform/fault.h"

namespace tovrak::platform {

namespace {

namespace fs = std::filesystem;

// After the wait has run out the timer goes on ringing at this interval, in
// case its first ring came just before the wait began.
constexpr long kRepeatNs = 50L * 1000 * 1000;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Upper(x) == Upper(y);
         });
}

// `dir`'s entry named `name` whatever its case; `name` itself when none is.
std::string DirectoryEntry(const fs::path& dir, const std::string& name) {
  std::error_code error;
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
  const fs::path mapped(FindDosFile(dataPath).value_or(MapDosPath(dataPath)));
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
  std::string name = extension.empty() ? stem.substr(0, 8) : stem.substr(0, 6) + extension.substr(0, 2);
  std::transform(name.begin(), name.end(), name.begin(), Upper);
  return name + ".LCK";
}

bool SetLock(int fd, short type, int command) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, command, &lock) == 0;
}

// Only interrupts the waiting lock request.
void Interrupt(int) {}

// While it lives, SIGALRM is unblocked in this thread and only interrupts,
// and a timer rings it in this thread after `waitMs`.
class WaitTimer {
 public:
  explicit WaitTimer(int waitMs) {
    struct sigaction quiet {};
    quiet.sa_handler = Interrupt;
    sigemptyset(&quiet.sa_mask);
    sigaction(SIGALRM, &quiet, &previousAction_);  // without SA_RESTART
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarm, &previousMask_);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGALRM;
    event._sigev_un._tid = gettid();
    armed_ = timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
    itimerspec ring{};
    ring.it_value = {waitMs / 1000, (waitMs % 1000) * 1000000L};
    if (ring.it_value.tv_sec == 0 && ring.it_value.tv_nsec == 0) ring.it_value.tv_nsec = 1;
    ring.it_interval = {0, kRepeatNs};
    if (armed_) timer_settime(timer_, 0, &ring, nullptr);
  }
  ~WaitTimer() {
    if (armed_) timer_delete(timer_);
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    sigaction(SIGALRM, &previousAction_, nullptr);
  }
  WaitTimer(const WaitTimer&) = delete;
  WaitTimer& operator=(const WaitTimer&) = delete;
  bool Armed() const { return armed_; }

 private:
  struct sigaction previousAction_ {};
  sigset_t previousMask_{};
  timer_t timer_{};
  bool armed_ = false;
};

int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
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

LockFile::LockFile(std::string dataPath, int place, int waitMs)
    : dataPath_(std::move(dataPath)), place_(place), waitMs_(waitMs) {}

LockFile::~LockFile() {
  if (fd_ >= 0) close(fd_);  // drops a lock still held
}

LockFile::Hold LockFile::Lock() {
  if (depth_ == 0) Acquire();
  ++depth_;
  return Hold(this);
}

void LockFile::Release() {
  if (depth_ == 0 || --depth_ > 0) return;
  SetLock(fd_, F_UNLCK, F_OFD_SETLK);
}

void LockFile::Open() {
  const std::string wanted = LockFilePathFor(dataPath_);
  path_ = FindDosFile(wanted).value_or(wanted);
  fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ >= 0) return;
  const int err = errno;
  std::error_code ignored;
  const fs::path dir = fs::path(path_).parent_path();
  if (err == ENOENT && !fs::is_directory(dir.empty() ? fs::path(".") : dir, ignored)) {
    throw Fault(kFaultPathNotFound, place_, path_ + ": no such directory");
  }
  ThrowErrno(err, place_, path_);
}

void LockFile::Acquire() {
  if (fd_ < 0) Open();
  if (SetLock(fd_, F_WRLCK, F_OFD_SETLK)) return;
  if (errno != EAGAIN && errno != EACCES) ThrowErrno(errno, place_, path_);
  WaitForLock();
}

// Waits in the kernel for the lock until the timer interrupts the wait.
void LockFile::WaitForLock() {
  const WaitTimer timer(waitMs_);
  if (!timer.Armed()) ThrowErrno(errno, place_, path_ + ": lock timer");
  const int64_t deadline = MonotonicMs() + waitMs_;
  while (!SetLock(fd_, F_WRLCK, F_OFD_SETLKW)) {
    if (errno != EINTR) ThrowErrno(errno, place_, path_);
    if (MonotonicMs() >= deadline) {
      throw Fault(kFaultPermissionDenied, place_,
                  path_ + ": locked by another node for more than " + std::to_string(waitMs_ / 1000) + " s");
    }
  }
}

}  // namespace tovrak::platform
