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
// The bytes of `path`, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// Flushes a folder's entries (a rename or a removal in it) to disk.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace tovrak::exchange
