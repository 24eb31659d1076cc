// The sysop's command shell on the sysop's terminal.
#pragma once

#include <string>

namespace tovrak::platform {

// Runs $SHELL (or /bin/sh when it is unset or empty) with `terminalFd` as its
// standard input, output and error and no other descriptor of the door, and
// waits until it ends. Interrupt and quit keys on that terminal reach the
// shell, not the door, meanwhile. Returns an empty string, or why the shell
// could not be run.
std::string RunShell(int terminalFd);

// The shell RunShell would run.
std::string ShellPath();

}  // namespace tovrak::platform
