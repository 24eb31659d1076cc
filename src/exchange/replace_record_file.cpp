#include "exchange/replace_record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "exchange/durable_file.h"
#include "exchange/import_kill_point.h"

namespace tovrak::exchange {

namespace {

// Bytes gathered before each write to the new file.
constexpr size_t kBatchBytes = size_t{1} << 20;

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// The new file, open for writing, with the old one's owner, group and mode;
// -1 when it cannot be made so.
int OpenBeside(const std::filesystem::path& fresh, const struct stat& old) {
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 || ::fchmod(fd, old.st_mode & 07777) != 0) {
    ::close(fd);
    ::unlink(fresh.c_str());
    return -1;
  }
  return fd;
}

// Fills the new file in batches, each write a point where an import may be
// killed; flushed to disk at the end.
void Fill(int fd, const std::filesystem::path& fresh, const std::function<void(const RecordSink&)>& fill) {
  std::string batch;
  const auto flush = [&] {
    BeforeImportWrite();
    WriteAllTo(fd, batch, fresh);
    batch.clear();
  };
  fill([&](std::string_view bytes) {
    batch += bytes;
    if (batch.size() >= kBatchBytes) flush();
  });
  if (!batch.empty()) flush();
  if (::fsync(fd) != 0) Fail("cannot flush", fresh);
}

}  // namespace

bool ReplaceRecordFile(const std::filesystem::path& path, const std::function<void(const RecordSink&)>& fill) {
  const std::filesystem::path target = std::filesystem::is_symlink(path) ? std::filesystem::canonical(path) : path;
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) return false;
  std::filesystem::path fresh = target;
  fresh += ".new";
  const int fd = OpenBeside(fresh, old);
  if (fd < 0) return false;
  try {
    Fill(fd, fresh, fill);
  } catch (...) {
    ::close(fd);
    ::unlink(fresh.c_str());
    throw;
  }
  ::close(fd);
  BeforeImportWrite();
  if (::rename(fresh.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(fresh.c_str());
    errno = error;
    Fail("cannot rename over", target);
  }
  SyncFolder(target.parent_path());
  return true;
}

}  // namespace tovrak::exchange
