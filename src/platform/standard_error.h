// Whether the door may write its diagnostics on standard error: a host logs
// a door's standard error, but it may also be the caller's line or the
// sysop's terminal, where a stray line would spoil the screen.
#pragma once

#include <string>
#include <vector>

namespace tovrak::platform {

// True when standard error is open and is not the same file (device and
// inode, or the same terminal device) as any of `fds` or of the files that
// `paths` name. /dev/tty (the controlling terminal, whichever it is) never
// counts as a place of its own.
bool StandardErrorIsSeparate(const std::vector<int>& fds, const std::vector<std::string>& paths);

}  // namespace tovrak::platform
