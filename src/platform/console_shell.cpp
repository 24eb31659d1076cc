// The console's part in the sysop's shell.
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/shell_process.h"

namespace tovrak::platform {

namespace {

// Colours and cursor back to normal, and the screen blank, for the sysop's shell.
constexpr std::string_view kShellScreen = "\x1b[0m\x1b[2J\x1b[H\x1b[?25h";

}  // namespace

std::string Console::RunShell() {
  if (!HasTerminal() || inFd_ < 0) return "no terminal for the shell";
  WriteTerminal(std::string(kShellScreen));
  const std::string failure = platform::RunShell(inFd_, outFd_, size_);
  // The shell left the terminal in any state.
  DrawAllAgain();
  return failure;
}

}  // namespace tovrak::platform
