// The character set of the caller's terminal: CP437 bytes as the door builds
// them, or UTF-8 (turned on the caller line, both ways).
#pragma once

namespace tovrak::platform {

enum class Charset { kCp437, kUtf8 };

}  // namespace tovrak::platform
