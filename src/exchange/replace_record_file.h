// A record file written anew beside itself (its name and ".new") and renamed
// over the old one, so that a kill at any point leaves the old file or the new
// one, whole. The new file takes the old one's owner, group and mode.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace tovrak::exchange {

// Hands bytes to the new file, in order.
using RecordSink = std::function<void(std::string_view bytes)>;

// Makes `path` (an existing file; a symbolic link is followed) hold what
// `fill` puts. False, with nothing changed, when the new file cannot be made
// in its folder or cannot take the old one's owner and group (an import run
// by another user): the caller then writes in place. Throws
// std::system_error when a write fails (the old file is kept).
bool ReplaceRecordFile(const std::filesystem::path& path, const std::function<void(const RecordSink&)>& fill);

}  // namespace tovrak::exchange
