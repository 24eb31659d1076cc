// Whole files written so that a kill or a power cut leaves the old file or
// the new one, never a part: a temporary name in the same folder, fsync,
// rename, fsync of the folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovrak::exchange {

// Hands bytes to a file, in order.
using FileSink = std::function<void(std::string_view bytes)>;

// How ReplaceFile makes its new file.
struct ReplaceOptions {
  // The new file's name: the path with this added; empty: ".tmp" and the
  // process id.
  std::string newSuffix;
  // The new file takes the old one's owner, group and mode (a symbolic link
  // is followed and the file it names replaced). Where there is no old file,
  // or the new one cannot be made in its folder or made so (an import run by
  // another user), nothing is changed and ReplaceFile returns false: the
  // caller then writes in place.
  bool keepOwnerAndMode = false;
};

// Makes `path` hold what `fill` puts: a new file beside it (the folder made
// when missing), fsync, rename over `path`, fsync of the folder. True when
// done; false, with nothing changed, only as keepOwnerAndMode says. Throws
// platform::Fault naming the file when a step fails, and passes on what
// `fill` throws: the old file is kept and the new one removed either way.
bool ReplaceFile(const std::filesystem::path& path, const std::function<void(const FileSink&)>& fill,
                 const ReplaceOptions& options = {});
// Writes `bytes` as `path` with ReplaceFile.
void WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);
// Writes all of `bytes` to `fd` (open on `path`, named by the error).
void WriteAllTo(int fd, std::string_view bytes, const std::filesystem::path& path);

// The bytes of `path`, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// Flushes a folder's entries (a rename or a removal in it) to disk.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace tovrak::exchange
