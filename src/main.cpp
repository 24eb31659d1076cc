// TOVRAK: wires the platform layer, the door framework and the game together.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/caller_line.h"
#include "platform/charset.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/console_device.h"
#include "platform/environment.h"
#include "platform/fault.h"
#include "platform/signals.h"
#include "platform/standard_error.h"
#include "platform/utf8_line.h"
#include "door/command_line.h"
#include "door/door.h"
#include "door/door_exit.h"
#include "door/local_message.h"
#include "door/show_error.h"
#include "door/sysop_keys.h"
#include "door/usage.h"
#include "tovrak/main_flow.h"

namespace {

using namespace tovrak;

// The sysop's console: this terminal in a local run; with a caller, only the
// terminal TOVRAK_CONSOLE names. `refusal` tells why there is none.
std::unique_ptr<platform::Console> MakeConsole(platform::Clock& clock, bool local, std::string& refusal) {
  if (local) {
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
      return std::make_unique<platform::Console>(clock, STDIN_FILENO, STDOUT_FILENO);
    }
    return std::make_unique<platform::Console>(clock);
  }
  const std::string path = platform::Environment("TOVRAK_CONSOLE");
  if (!path.empty()) {
    const int fd = platform::OpenSysopConsole(path, platform::Environment("TOVRAK_PORT"), refusal);
    if (fd >= 0) return std::make_unique<platform::Console>(clock, fd, fd);
    refusal = "TOVRAK_CONSOLE refused: " + refusal;
  }
  return std::make_unique<platform::Console>(clock);
}

// Standard error when it is neither the caller's line (standard input and
// output, or what TOVRAK_PORT names) nor the console: hosts log it.
std::optional<int> DiagnosticFd(const platform::Console& console) {
  const std::string port = platform::Environment("TOVRAK_PORT");
  std::vector<int> fds = {STDIN_FILENO, STDOUT_FILENO, console.KeyboardFd()};
  if (const auto inherited = platform::InheritedLineDescriptor(port)) fds.push_back(*inherited);
  std::vector<std::string> paths;
  if (port.starts_with("/")) paths.push_back(port);
  if (!platform::StandardErrorIsSeparate(fds, paths)) return std::nullopt;
  return STDERR_FILENO;
}

// Every fault ends in the fault report; the report ends the run.
int ReportFault(Door& door, int number, int place, const std::string& detail) {
  try {
    ShowError(door, number, place, detail);
  } catch (const DoorExit& exit) {
    return exit.exitCode;
  }
}

int RunWithReports(const CommandLine& commandLine) {
  platform::SystemClock clock;
  std::string refusal;
  std::unique_ptr<platform::Console> console = MakeConsole(clock, commandLine.local, refusal);
  platform::Clock& lineClock = clock;
  std::string charsetNote;
  const platform::Charset charset = platform::CallerCharset(commandLine.charset, charsetNote);
  platform::SerialPort serial([&lineClock, charset] {
    return platform::WrapForCharset(platform::OpenCallerLine(platform::Environment("TOVRAK_PORT"), lineClock), charset);
  });
  Door door(clock, *console, serial);
  door.run.diagnosticFd = DiagnosticFd(*console);
  door.in.callerCp437Letters = charset == platform::Charset::kUtf8;
  InstallSysopKeys(door.in);
  if (!refusal.empty()) LogForSysop(door.run, refusal);
  if (!charsetNote.empty()) LogForSysop(door.run, charsetNote);
  try {
    RunDoor(door, commandLine);
  } catch (const DoorExit& exit) {
    return exit.exitCode;
  } catch (const platform::Fault& fault) {
    return ReportFault(door, fault.Number(), fault.Place(), fault.what());
  } catch (const std::bad_alloc&) {
    return ReportFault(door, 7, 0, "out of memory");
  } catch (const std::exception& error) {
    return ReportFault(door, platform::kFaultPathFileAccess, 0, error.what());
  }
}

// --help, --version and an unknown option are answered at once, before the
// door touches any file. Returns the exit code, or -1 to run the door.
int AnswerOptions(const CommandLine& commandLine) {
  if (!commandLine.badOption.empty()) {
    std::fputs(BadOptionText(commandLine.badOption).c_str(), stderr);
    return 2;
  }
  if (commandLine.help) {
    std::fputs(UsageText(TOVRAK_README).c_str(), stdout);
    return 0;
  }
  if (commandLine.version) {
    std::fputs(VersionText(TOVRAK_VERSION).c_str(), stdout);
    return 0;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine commandLine = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (const int answered = AnswerOptions(commandLine); answered >= 0) return answered;
  platform::InstallSignalHandlers();
  return RunWithReports(commandLine);
}
