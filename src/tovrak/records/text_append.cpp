/*
 * Appends lines to a text file, each ended by CR LF, creating the file when absent; the path is
 * first looked up with FindDosFile and otherwise mapped with MapDosPath. All lines are joined and
 * written through one descriptor opened with O_APPEND, looping over short writes and EINTR, and
 * any failure becomes a platform fault tagged with `place`.
 */
#include "tovrak/records/text_append.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/dos_files.h"
#include "platform/fault.h"

namespace tovrak {

namespace {

[[noreturn]] void ThrowFileFault(int err, const std::string& path, int place) {
  std::error_code ignored;
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  // An ENOENT whose parent directory is missing, an empty parent meaning ".", is reported as
  // path-not-found.
  if (err == ENOENT && !std::filesystem::is_directory(dir.empty() ? "." : dir, ignored)) {
    throw platform::Fault(platform::kFaultPathNotFound, place, path + ": no such directory");
  }
  platform::ThrowErrno(err, place, path);
}

}  // namespace

void AppendTextLines(const std::string& path, const std::vector<std::string>& lines, int place) {
  const std::string file = platform::FindDosFile(path).value_or(platform::MapDosPath(path));
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) ThrowFileFault(errno, file, place);
  size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      close(fd);
      ThrowFileFault(err, file, place);
    }
    put += static_cast<size_t>(n);
  }
  if (close(fd) != 0 && errno != EINTR) ThrowFileFault(errno, file, place);
}

}  // namespace tovrak
