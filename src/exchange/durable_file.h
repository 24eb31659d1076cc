// Whole files written so that a kill or a power cut leaves the old file or
// the new one, never a part: a temporary name in the same folder, fsync,
// rename, fsync of the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovrak::exchange {

// Writes `bytes` as `path` (the folder is made when missing). Throws
// std::system_error naming the file when any step fails.
void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);
// Writes all of `bytes` to `fd` (open on `path`, named by the error).
void WriteAllTo(int fd, std::string_view bytes, const std::filesystem::path& path);

// A file written piece by piece under a temporary name beside `path` (the
// folder is made when missing), put in place by Commit: fsync, rename, fsync
// of the folder. Dropped unless committed. Writes are buffered; every step
// that fails throws std::system_error naming the file.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::filesystem::path path);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  void Write(std::string_view bytes);
  void Commit();

 private:
  void Flush();
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  std::string buffer_;
};
// The bytes of `path`, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// Flushes a folder's entries (a rename or a removal in it) to disk.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace tovrak::exchange
