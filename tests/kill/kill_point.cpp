// Preloaded into the door by the kill and fault tests: counts the calls that
// change a file (write and pwrite on regular files, rename, truncate,
// ftruncate, fsync, fdatasync) and can end the process with SIGKILL just
// before or just after one of them, so a test can stop the door at every such
// point in turn; or it can make the disk full from one of them on.
//
//   TOVRAK_KILL_LOG=path    appends "N call file" for every counted call
//   TOVRAK_KILL_AT=N        the call to kill at, counted from 1
//   TOVRAK_KILL_WHEN=before|after   (after when not set)
//   TOVRAK_KILL_FILE=text   instead of a number: the first call on a file
//                           whose path contains `text`
//   TOVRAK_FAIL_AT=N        from call N on, every write and pwrite fails with
//                           ENOSPC, as on a full disk (renames, cuts and syncs
//                           still work)
//   TOVRAK_FAIL_SHORT=1     call N itself writes half its bytes first and
//                           returns that short count
//   TOVRAK_FAIL_FILE=text   only files whose path contains `text` are full
//   TOVRAK_SIGNAL_READING=text  the first read of a file whose path contains
//                           `text` is preceded by the signal numbered
//                           TOVRAK_SIGNAL_NUMBER (15, SIGTERM, when not set)
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long counted = 0;

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using ReadFn = ssize_t (*)(int, void*, size_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);

// Only regular files count: the caller's terminal and pipes are not files,
// nor is shared memory (libfaketime keeps its clock there).
bool RegularFile(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  char link[64];
  char target[16] = "";
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, target, sizeof target - 1);
  return length <= 0 || std::strncmp(target, "/dev/shm/", 9) != 0;
}

long Setting(const char* name) {
  const char* text = std::getenv(name);
  return text == nullptr ? 0 : std::strtol(text, nullptr, 10);
}

bool KillBefore() {
  const char* when = std::getenv("TOVRAK_KILL_WHEN");
  return when != nullptr && std::strcmp(when, "before") == 0;
}

void Log(const char* call, const char* file) {
  const char* log = std::getenv("TOVRAK_KILL_LOG");
  if (log == nullptr) return;
  char line[4200];
  const int length = std::snprintf(line, sizeof line, "%ld %s %s\n", counted, call, file);
  if (length <= 0 || length >= static_cast<int>(sizeof line)) return;
  const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  static const WriteFn real_write = Real<WriteFn>("write");
  (void)!real_write(fd, line, static_cast<size_t>(length));
  close(fd);
}

// The path of an open descriptor; "?" when it cannot be told.
void PathOf(int fd, char (&target)[4096]) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, target, sizeof target - 1);
  target[length > 0 ? length : 0] = '\0';
  if (length <= 0) std::strcpy(target, "?");
}

// The call the kill is at, once known: TOVRAK_KILL_AT, or the first call on
// the file TOVRAK_KILL_FILE names.
long killAt = 0;

void NoteKillFile(const char* path) {
  const char* text = std::getenv("TOVRAK_KILL_FILE");
  if (killAt == 0 && text != nullptr && std::strstr(path, text) != nullptr) killAt = counted;
}

// Counts one call; dies here when it is the one to kill before.
void Before(const char* call, const char* file, int fd) {
  ++counted;
  if (killAt == 0) killAt = Setting("TOVRAK_KILL_AT");
  char target[4096];
  if (file == nullptr) PathOf(fd, target);
  const char* path = file != nullptr ? file : target;
  Log(call, path);
  NoteKillFile(path);
  if (KillBefore() && counted == killAt) kill(getpid(), SIGKILL);
}

// What the write just counted does on a full disk: -1 (failed with ENOSPC),
// a short count after writing half, or `count` when it is to be written.
template <typename Writer>
ssize_t FullDisk(int fd, size_t count, const Writer& write) {
  const long from = Setting("TOVRAK_FAIL_AT");
  if (from == 0 || counted < from) return static_cast<ssize_t>(count);
  const char* only = std::getenv("TOVRAK_FAIL_FILE");
  if (only != nullptr) {
    char path[4096];
    PathOf(fd, path);
    if (std::strstr(path, only) == nullptr) return static_cast<ssize_t>(count);
  }
  if (counted == from && Setting("TOVRAK_FAIL_SHORT") != 0 && count > 1) return write(count / 2);
  errno = ENOSPC;
  return -1;
}

// Sends the chosen signal once, as the named file is first read.
void SignalOnRead(int fd) {
  static bool sent = false;
  const char* only = std::getenv("TOVRAK_SIGNAL_READING");
  if (sent || only == nullptr || !RegularFile(fd)) return;
  char path[4096];
  PathOf(fd, path);
  if (std::strstr(path, only) == nullptr) return;
  sent = true;
  const long number = Setting("TOVRAK_SIGNAL_NUMBER");
  kill(getpid(), number > 0 ? static_cast<int>(number) : SIGTERM);
}

template <typename Result>
Result After(Result result) {
  if (!KillBefore() && counted == killAt) kill(getpid(), SIGKILL);
  return result;
}

}  // namespace

extern "C" {

ssize_t read(int fd, void* bytes, size_t count) {
  static const ReadFn real = Real<ReadFn>("read");
  SignalOnRead(fd);
  return real(fd, bytes, count);
}

ssize_t write(int fd, const void* bytes, size_t count) {
  static const WriteFn real = Real<WriteFn>("write");
  if (!RegularFile(fd)) return real(fd, bytes, count);
  Before("write", nullptr, fd);
  const ssize_t allowed = FullDisk(fd, count, [&](size_t part) { return real(fd, bytes, part); });
  if (allowed != static_cast<ssize_t>(count)) return After(allowed);
  return After(real(fd, bytes, count));
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
  static const PwriteFn real = Real<PwriteFn>("pwrite");
  if (!RegularFile(fd)) return real(fd, bytes, count, offset);
  Before("pwrite", nullptr, fd);
  const ssize_t allowed = FullDisk(fd, count, [&](size_t part) { return real(fd, bytes, part, offset); });
  if (allowed != static_cast<ssize_t>(count)) return After(allowed);
  return After(real(fd, bytes, count, offset));
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off_t offset) { return pwrite(fd, bytes, count, offset); }

int rename(const char* from, const char* to) {
  static const auto real = Real<int (*)(const char*, const char*)>("rename");
  Before("rename", to, -1);
  return After(real(from, to));
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
  static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
  Before("renameat", to, -1);
  return After(real(from_dir, from, to_dir, to));
}

int truncate(const char* path, off_t length) {
  static const auto real = Real<int (*)(const char*, off_t)>("truncate");
  Before("truncate", path, -1);
  return After(real(path, length));
}

int ftruncate(int fd, off_t length) {
  static const auto real = Real<int (*)(int, off_t)>("ftruncate");
  if (!RegularFile(fd)) return real(fd, length);
  Before("ftruncate", nullptr, fd);
  return After(real(fd, length));
}

int fsync(int fd) {
  static const auto real = Real<int (*)(int)>("fsync");
  Before("fsync", nullptr, fd);
  return After(real(fd));
}

int fdatasync(int fd) {
  static const auto real = Real<int (*)(int)>("fdatasync");
  Before("fdatasync", nullptr, fd);
  return After(real(fd));
}

}  // extern "C"
