// A file of the published site, written so that a web server never serves
// half of it: a new file of a unique name beside it, renamed over it. A file
// that already holds the same bytes is left alone, its modification time kept.
#pragma once

#include <filesystem>
#include <string_view>

namespace tovrak::publish {

// Writes `content` as `dir`/`name` (made world-readable); `dir` is made when
// missing. Returns true when the file was written, false when it already held
// `content`. Throws platform::Fault naming the file when a step fails.
bool WriteSiteFile(const std::filesystem::path& dir, std::string_view name, std::string_view content);

// Whether the file at `path` holds exactly `content` (false when it cannot be read).
bool FileHolds(const std::filesystem::path& path, std::string_view content);

}  // namespace tovrak::publish
