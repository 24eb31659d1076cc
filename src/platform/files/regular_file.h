// Only regular files are the door's files: what any other path is, and
// opening a path that must be a regular file without ever waiting on a FIFO.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace tovrak::platform {

// What a path that is not a regular file is ("a FIFO", "a character device",
// "a directory" ...), its name matched whatever its case; nothing for a
// regular file or one that is not there.
// Only regular files are read or written as the door's files: a FIFO would
// block the door and a device could feed it without end.
std::optional<std::string> IrregularKind(const std::string& path);

// Opens `path` with `flags` (O_CLOEXEC added) without waiting on a FIFO, and
// returns the descriptor, or -1 with errno set when it cannot be opened. A
// path that is not a regular file is fault 75 at `place`, naming what it is.
int OpenRegularFile(const std::string& path, int flags, int place);

// Throws fault 75 at `place`, naming what `path` is, when `mode` is not a
// regular file's.
void RefuseIfIrregular(const std::string& path, mode_t mode, int place);

}  // namespace tovrak::platform
