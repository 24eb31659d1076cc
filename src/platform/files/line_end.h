// How the lines of a text file end: CR LF as DOS writes them, or LF alone as
// many Linux hosts do.
#pragma once

namespace tovrak::platform {

enum class LineEnd { kCrLf, kLf };

}  // namespace tovrak::platform
