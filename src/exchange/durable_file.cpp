/*
 * Replaces files by rename. MakeNewFile opens a temporary beside the target, NewFile buffers
 * writes into it, and Commit flushes, fsyncs, renames over the target and fsyncs the folder.
 * NewFile's destructor closes and unlinks the temporary whenever Commit did not get as far as
 * closing it, which includes a fill that throws. With keepOwnerAndMode the temporary copies the
 * old file's owner, group and mode, and a failure there returns false instead of throwing.
 */
#include "exchange/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/fault.h"
#include "platform/write_all.h"

namespace tovrak::exchange {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
  // Reads errno at the moment of the call, so callers must set it or keep it intact until then, as
  // WriteAllTo and Commit do.
  platform::ThrowErrno(errno, 0, what + " " + path.string());
}

}  // namespace

void WriteAllTo(int fd, std::string_view bytes, const std::filesystem::path& path) {
  if (const int error = platform::WriteAll(fd, bytes); error != 0) {
    errno = error;
    Fail("cannot write", path);
  }
}

void SyncFolder(const std::filesystem::path& folder) {
  // A path with no folder part means the current directory. Failures to open or fsync the folder
  // are ignored.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

namespace {

// 64 KiB buffer.
constexpr size_t kBufferSize = size_t{64} << 10;

// A new file beside the one it replaces, written with a buffer; removed
// unless put in place by Commit.
class NewFile {
 public:
  NewFile(std::filesystem::path target, std::filesystem::path path, int fd)
      : target_(std::move(target)), path_(std::move(path)), fd_(fd) {
    buffer_.reserve(kBufferSize);
  }
  ~NewFile() {
    // fd_ is -1 once Commit has closed the file; the file is then either renamed or already
    // unlinked by Commit.
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  void Write(std::string_view bytes) {
    // With 60 KiB buffered and a 10 KiB write, the 60 KiB is written first and the 10 KiB then
    // buffered. A write of 64 KiB or more goes straight to the file after the flush, so the bytes
    // keep their order.
    if (buffer_.size() + bytes.size() > kBufferSize) Flush();
    if (bytes.size() >= kBufferSize) {
      WriteAllTo(fd_, bytes, path_);
    } else {
      buffer_ += bytes;
    }
  }

  // Flushes the file to disk, renames it over the target and flushes the
  // folder.
  void Commit() {
    Flush();
    if (::fsync(fd_) != 0) Fail("cannot flush", path_);
    ::close(fd_);
    // Marked closed here, so the destructor neither closes again nor unlinks. On a rename failure
    // the unlink below therefore has to be done by Commit itself.
    fd_ = -1;
    if (::rename(path_.c_str(), target_.c_str()) != 0) {
      // Saved because unlink may overwrite errno before Fail reads it.
      const int error = errno;
      ::unlink(path_.c_str());
      errno = error;
      Fail("cannot rename over", target_);
    }
    SyncFolder(target_.parent_path());
  }

 private:
  void Flush() {
    WriteAllTo(fd_, buffer_, path_);
    buffer_.clear();
  }
  std::filesystem::path target_;
  std::filesystem::path path_;
  int fd_;
  std::string buffer_;
};

std::filesystem::path NewFileName(const std::filesystem::path& target, const ReplaceOptions& options) {
  std::filesystem::path name = target;
  // Without a suffix the name is the target plus ".tmp" and the PID, such as TOVRAK.ISC.tmp4321.
  // With a fixed suffix like ".new", a file left by a killed run is reused and truncated by
  // O_TRUNC.
  name += options.newSuffix.empty() ? ".tmp" + std::to_string(::getpid()) : options.newSuffix;
  return name;
}

int OpenNew(const std::filesystem::path& name, mode_t mode) {
  // O_NOFOLLOW makes open fail if the temporary name is a symbolic link, instead of writing
  // through it.
  return ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
}

// The new file for `target`, with the old one's owner, group and mode;
// nothing when it cannot be made so.
std::unique_ptr<NewFile> NewFileKeeping(const std::filesystem::path& target, const ReplaceOptions& options) {
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) return nullptr;
  const std::filesystem::path name = NewFileName(target, options);
  // Created as 0600 and given the old mode only after fchown.
  const int fd = OpenNew(name, 0600);
  if (fd < 0) return nullptr;
  // Changing the owner to someone else usually fails for a non-root process, and that leads to
  // false and no file left behind.
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 || ::fchmod(fd, old.st_mode & 07777) != 0) {
    ::close(fd);
    ::unlink(name.c_str());
    return nullptr;
  }
  return std::make_unique<NewFile>(target, name, fd);
}

std::unique_ptr<NewFile> MakeNewFile(const std::filesystem::path& path, const ReplaceOptions& options) {
  if (options.keepOwnerAndMode) {
    // canonical resolves the link, so the rename replaces the file it names and the link itself
    // stays a link.
    return NewFileKeeping(std::filesystem::is_symlink(path) ? std::filesystem::canonical(path) : path, options);
  }
  const std::filesystem::path folder = path.parent_path();
  // create_directories throws std::filesystem::filesystem_error when the folder cannot be made.
  if (!folder.empty()) std::filesystem::create_directories(folder);
  const std::filesystem::path name = NewFileName(path, options);
  const int fd = OpenNew(name, 0644);
  if (fd < 0) Fail("cannot create", name);
  return std::make_unique<NewFile>(path, name, fd);
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& path, const std::function<void(const FileSink&)>& fill,
                 const ReplaceOptions& options) {
  const std::unique_ptr<NewFile> file = MakeNewFile(path, options);
  if (!file) return false;
  // The sink holds a reference to `file`, so it may only be used while fill runs.
  fill([&file](std::string_view bytes) { file->Write(bytes); });
  file->Commit();
  return true;
}

void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
  // With default options ReplaceFile either throws or returns true, so the result is not needed.
  ReplaceFile(path, [bytes](const FileSink& put) { put(bytes); });
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses make this a variable built from two iterators rather than a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // bad() catches a read error; reaching end of file sets only eof and fail.
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace tovrak::exchange
