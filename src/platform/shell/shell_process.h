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
// terminal has the size of `outFd` when that is a terminal, else the size
// given, and no other descriptor of the door is inherited. Its TERM is the
// one given, else the door's own, else "xterm".
struct ShellTerminal {
  TerminalSize size;
  std::string term;
};
struct ShellEnd {
  // Empty, or why the shell could not be run.
  std::string failure;
  // The sysop's terminal's size as last known (0x0 when never known).
  TerminalSize size;
};
ShellEnd RunShell(int inFd, int outFd, const ShellTerminal& terminal);

// The shell RunShell would run.
std::string ShellPath();
// The TERM the shell gets for a terminal that says `term` ("" unknown).
std::string ShellTerm(const std::string& term);

}  // namespace tovrak::platform
