// The character set of the caller's terminal: CP437 bytes as the door builds
// them, or UTF-8 (turned on the caller line, both ways).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovrak::platform {

enum class Charset { kCp437, kUtf8 };

// "cp437", "utf8" or "utf-8" in any case; nothing for another name.
std::optional<Charset> CharsetNamed(std::string_view name);

// The caller's character set for this run: `chosen` (from the command line)
// when given, else what TOVRAK_CHARSET names, else CP437. A TOVRAK_CHARSET
// naming no character set means CP437, and `note` says so for the log.
Charset CallerCharset(std::optional<Charset> chosen, std::string& note);

}  // namespace tovrak::platform
