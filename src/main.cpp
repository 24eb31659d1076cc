// TOVRAK: wires the platform layer, the door framework and the game together.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/line/caller_line.h"
#include "platform/line/charset.h"
#include "platform/clock.h"
#include "platform/console/console.h"
#include "platform/console/console_device.h"
#include "platform/environment.h"
#include "platform/fault.h"
#include "platform/signals.h"
#include "platform/standard_error.h"
#include "platform/line/utf8_line.h"
#include "door/caller_line_choice.h"
#include "command/command_line.h"
#include "door/session.h"
#include "command/door_files.h"
#include "app/setup_command.h"
#include "door/run_end.h"
#include "door/local_message.h"
#include "door/show_error.h"
#include "door/sysop_keys.h"
#include "command/usage.h"
#include "app/main_flow.h"
#include "app/publish_command.h"
#include "app/watch_command.h"

namespace {

using namespace tovrak;

// The sysop's console: this terminal in a local run; with a caller, only the
// terminal TOVRAK_CONSOLE names. `refusal` tells why there is none.
std::unique_ptr<platform::Console> MakeConsole(platform::Clock& clock, bool local, const platform::PortSetting& port,
                                               std::string& refusal) {
  if (local) {
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
      return std::make_unique<platform::Console>(clock, STDIN_FILENO, STDOUT_FILENO);
    }
    return std::make_unique<platform::Console>(clock);
  }
  const std::string path = platform::Environment("TOVRAK_CONSOLE");
  if (!path.empty()) {
    const int fd = platform::OpenSysopConsole(path, port.value, refusal);
    if (fd >= 0) return std::make_unique<platform::Console>(clock, fd, fd);
    refusal = "TOVRAK_CONSOLE refused: " + refusal;
  }
  return std::make_unique<platform::Console>(clock);
}

// Standard error when it is neither the caller's line (standard input and
// output, what the port setting names or the drop file handed over) nor the
// console: hosts log it.
std::optional<int> DiagnosticFd(const platform::Console& console, const CallerInfo& info,
                                const platform::PortSetting& port) {
  std::vector<int> fds = {STDIN_FILENO, STDOUT_FILENO, console.KeyboardFd()};
  if (const auto inherited = CallerLineDescriptor(info, port)) fds.push_back(*inherited);
  std::vector<std::string> paths;
  if (port.value.starts_with("/")) paths.push_back(port.value);
  if (!platform::StandardErrorIsSeparate(fds, paths)) return std::nullopt;
  return STDERR_FILENO;
}

// Every fault ends in the fault report; the report ends the run.
int ReportFault(Session& session, int number, int place, const std::string& detail) {
  try {
    ShowError(session, number, place, detail);
  } catch (const RunEnded& exit) {
    return exit.exitCode;
  }
}

int RunWithReports(const CommandLine& commandLine) {
  platform::SystemClock clock;
  const platform::PortSetting port = ChoosePort(commandLine.port, platform::Environment("TOVRAK_PORT"));
  std::string refusal;
  std::unique_ptr<platform::Console> console = MakeConsole(clock, commandLine.local, port, refusal);
  std::string charsetNote;
  const platform::Charset charset = platform::CallerCharset(commandLine.charset, charsetNote);
  // The line is opened once the drop file is read, which may name it; the
  // place for diagnostics is checked again then.
  RunState* run = nullptr;
  platform::SerialPort serial([&run, &console, &clock, &port, charset] {
    run->diagnosticFd = DiagnosticFd(*console, run->info, port);
    OpenedCallerLine opened = OpenRunCallerLine(run->info, port, console->KeyboardFd(), clock);
    if (!opened.note.empty()) LogForSysop(*run, opened.note);
    return platform::WrapForCharset(std::move(opened.line), charset);
  });
  Session session(clock, *console, serial);
  run = &session.run;
  session.run.diagnosticFd = DiagnosticFd(*console, session.run.info, port);
  if (charset == platform::Charset::kUtf8) session.in.callerTopLetter = Input::kUtf8TopLetter;
  InstallSysopKeys(session.in);
  if (!refusal.empty()) LogForSysop(session.run, refusal);
  if (!charsetNote.empty()) LogForSysop(session.run, charsetNote);
  try {
    RunSession(session, commandLine);
  } catch (const RunEnded& exit) {
    return exit.exitCode;
  } catch (const platform::Fault& fault) {
    return ReportFault(session, fault.Number(), fault.Place(), fault.what());
  } catch (const std::bad_alloc&) {
    return ReportFault(session, platform::kFaultOutOfMemory, 0, "out of memory");
  } catch (const std::exception& error) {
    return ReportFault(session, platform::kFaultPathFileAccess, 0, error.what());
  }
}

// The shipped files of this executable, installed or in its build tree; the
// build defines where they are.
DoorFiles ShippedFiles() {
  return FindDoorFiles(DoorFilesLayout{TOVRAK_DATA_FROM_BIN, TOVRAK_README_FROM_BIN, TOVRAK_BUILD_BIN_DIR,
                                       TOVRAK_SOURCE_DATA_DIR, TOVRAK_README},
                       ExecutableDir());
}

// --help, --version, --setup and an unknown option are answered at once,
// before the door touches any file of a door directory. Returns the exit
// code, or -1 to run the door.
int AnswerOptions(const CommandLine& commandLine) {
  if (!commandLine.badOption.empty()) {
    std::fputs(BadOptionText(commandLine.badOption).c_str(), stderr);
    return 2;
  }
  if (commandLine.help) {
    std::fputs(UsageText(ShippedFiles().readme.string()).c_str(), stdout);
    return 0;
  }
  if (commandLine.version) {
    std::fputs(VersionText(TOVRAK_VERSION).c_str(), stdout);
    return 0;
  }
  if (commandLine.setupDir) {
    return RunSetup(ShippedFiles().dataDir, *commandLine.setupDir, (ExecutableDir() / "tovrak").string());
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine commandLine = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (commandLine.watch) return RunWatchCommand(commandLine.watchNode);
  // A publish command with an argument too many is answered as a bad option below.
  if (commandLine.publish && commandLine.badOption.empty()) {
    return RunPublishCommand(commandLine.publishDir, commandLine.publishConfig);
  }
  if (const int answered = AnswerOptions(commandLine); answered >= 0) return answered;
  platform::InstallSignalHandlers();
  return RunWithReports(commandLine);
}
