// The console's part in the sysop's shell.
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/shell/shell_process.h"

namespace tovrak::platform {

namespace {

// Colours and cursor back to normal, and the screen blank, for the sysop's shell.
constexpr std::string_view kShellScreen = "\x1b[0m\x1b[2J\x1b[H\x1b[?25h";
// How long the shell's blank screen may wait for the terminal to take it.
constexpr int kShellScreenWaitMs = 1000;

}  // namespace

std::string Console::RunShell() {
  if (!HasTerminal() || inFd_ < 0) return "no terminal for the shell";
  if (!terminal_.shellAllowed) return "this terminal may not run the shell";
  // What is still owed is given up: the shell's screen covers it.
  owed_.clear();
  Send(kShellScreen);
  DrainOwed(kShellScreenWaitMs);
  const ShellEnd end = platform::RunShell(inFd_, outFd_, {.size = size_, .term = terminal_.term});
  // The shell left the terminal in any state, and perhaps of another size.
  owed_.clear();
  if (end.size.rows > 0) NewSize(end.size);
  resized_ = false;
  DrawAllAgain();
  return end.failure;
}

}  // namespace tovrak::platform
