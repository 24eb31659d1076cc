// The sysop's command shell, on a pseudo-terminal of its own that is relayed
// to the sysop's terminal.
#pragma once

#include <string>

#include "platform/terminal_size.h"

namespace tovrak::platform {

// Runs $SHELL (or /bin/sh when it is unset or empty) in a session of its own
// on a new pseudo-terminal, its controlling terminal, so that its interrupt
// key and job control work there and none of its signals reach the door. The
// sysop's keys are read from `inFd` and its output written to `outFd` (a
// terminal or a socket, left as it is) until the shell ends. The shell's
// terminal has the size of `outFd` when that is a terminal, else `size`, and
// no other descriptor of the door is inherited. Returns an empty string, or
// why the shell could not be run.
std::string RunShell(int inFd, int outFd, TerminalSize size);

// The shell RunShell would run.
std::string ShellPath();

}  // namespace tovrak::platform
