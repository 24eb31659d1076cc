// Carries bytes between the sysop's terminal and the pseudo-terminal the
// sysop's shell runs on, until the shell ends. The sysop's terminal is only
// read and written: its modes, process groups and signals stay as they are.
#pragma once

#include <sys/types.h>

#include "platform/terminal_size.h"

namespace tovrak::platform {

// Relays until `shell` (whose terminal is the pty `master`) has ended, and
// reaps it. Keys from `inFd` go to the shell, its output to `outFd`; a size
// report among the keys, or a new size of the sysop's terminal, resizes the
// shell's terminal (which starts at `size`). When the sysop's side goes away
// the shell is hung up. Closes `master` at the end. Returns the sysop's
// terminal's size as last known.
TerminalSize RelayShell(int inFd, int outFd, int master, pid_t shell, TerminalSize size);

}  // namespace tovrak::platform
