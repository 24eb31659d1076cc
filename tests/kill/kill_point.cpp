// Preloaded into the door by the kill tests: counts the calls that change a
// file (write and pwrite on regular files, rename, truncate, ftruncate, fsync,
// fdatasync) and can end the process with SIGKILL just before or just after
// one of them, so a test can stop the door at every such point in turn.
//
//   TOVRAK_KILL_LOG=path    appends "N call file" for every counted call
//   TOVRAK_KILL_AT=N        the call to kill at, counted from 1
//   TOVRAK_KILL_WHEN=before|after   (after when not set)
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long counted = 0;

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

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

void LogDescriptor(const char* call, int fd) {
  char link[64];
  char target[4096] = "?";
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, target, sizeof target - 1);
  if (length > 0) target[length] = '\0';
  Log(call, target);
}

// Counts one call; dies here when it is the one to kill before.
void Before(const char* call, const char* file, int fd) {
  ++counted;
  if (file != nullptr) {
    Log(call, file);
  } else {
    LogDescriptor(call, fd);
  }
  if (KillBefore() && counted == Setting("TOVRAK_KILL_AT")) kill(getpid(), SIGKILL);
}

template <typename Result>
Result After(Result result) {
  if (!KillBefore() && counted == Setting("TOVRAK_KILL_AT")) kill(getpid(), SIGKILL);
  return result;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* bytes, size_t count) {
  static const WriteFn real = Real<WriteFn>("write");
  if (!RegularFile(fd)) return real(fd, bytes, count);
  Before("write", nullptr, fd);
  return After(real(fd, bytes, count));
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
  static const PwriteFn real = Real<PwriteFn>("pwrite");
  if (!RegularFile(fd)) return real(fd, bytes, count, offset);
  Before("pwrite", nullptr, fd);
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
