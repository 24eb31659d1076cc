/*
 * Writes each site file by creating a uniquely named hidden temporary beside the target with
 * mkstemp, writing all of the content, setting mode 0644, and renaming it over the target. A
 * reader therefore sees either the old file or the new one. A byte-for-byte comparison comes first
 * and skips the write when the file already matches. The TempFile guard closes the descriptor and,
 * until the rename succeeds, unlinks the temporary on every way out, a thrown failure included.
 */
#include "publish/site_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/fault.h"
#include "platform/write_all.h"

namespace tovrak::publish {

namespace {

// Callers must leave errno as the failed call set it, or set it themselves, before calling.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
  platform::ThrowErrno(errno, 0, what + " " + path.string());
}

// Closes the descriptor, and removes the temporary file unless it was renamed.
struct TempFile {
  int fd = -1;
  std::string path;
  bool renamed = false;
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    if (!renamed && !path.empty()) ::unlink(path.c_str());
  }
};

}  // namespace

// The size is checked before any read, so a file of another size or one that is not a regular file
// is rejected at once. A read error or an early end of file (got 0) makes the result false.
bool FileHolds(const std::filesystem::path& path, std::string_view content) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool same = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<uint64_t>(status.st_size) == content.size();
  std::array<char, 65536> buffer;
  for (size_t at = 0; same && at < content.size();) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    // An interrupted read is retried without moving on.
    if (got < 0 && errno == EINTR) continue;
    same = got > 0 && content.substr(at, static_cast<size_t>(got)) == std::string_view(buffer.data(), static_cast<size_t>(got));
    at += got > 0 ? static_cast<size_t>(got) : 0;
  }
  ::close(fd);
  return same;
}

bool WriteSiteFile(const std::filesystem::path& dir, std::string_view name, std::string_view content) {
  const std::filesystem::path target = dir / name;
  // With matching content nothing is written and the modification time stays.
  if (FileHolds(target, content)) return false;
  std::error_code made;
  std::filesystem::create_directories(dir, made);
  if (made) platform::ThrowErrno(made.value(), 0, "cannot make the folder " + dir.string());
  TempFile temp;
  // The leading dot hides the temporary. mkstemp replaces the six X's in place through data().
  temp.path = (dir / ("." + std::string(name) + ".XXXXXX")).string();
  temp.fd = ::mkstemp(temp.path.data());
  if (temp.fd < 0) {
    // The path is cleared so the guard does not unlink a file that was never made.
    temp.path.clear();
    Fail("cannot create a new file beside", target);
  }
  // WriteAll returns its error code instead of setting errno, so the code is copied into errno for
  // Fail.
  if (const int error = platform::WriteAll(temp.fd, content); error != 0) {
    errno = error;
    Fail("cannot write", temp.path);
  }
  // mkstemp creates the file with mode 0600; this makes it readable by all.
  if (::fchmod(temp.fd, 0644) != 0) Fail("cannot set the mode of", temp.path);
  if (::rename(temp.path.c_str(), target.c_str()) != 0) Fail("cannot rename a new file over", target);
  // From here the guard only closes the descriptor.
  temp.renamed = true;
  return true;
}

}  // namespace tovrak::publish
