// TOVRAK: wires the platform layer, the door framework and the game together.
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/caller_line.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/fault.h"
#include "platform/signals.h"
#include "display/display_text.h"
#include "quorvax/command_line.h"
#include "quorvax/door.h"
#include "quorvax/door_exit.h"
#include "quorvax/exit_door.h"
#include "quorvax/local_caller.h"
#include "quorvax/output_path.h"
#include "quorvax/status_line.h"
#include "quorvax/time_ops.h"
#include "tovrak/game/title_screen.h"

namespace {

using namespace tovrak;

// A dated line in TOVRAK.LOG: what the sysop must learn when there is no
// console to show it on.
void LogForSysop(const std::string& text) {
  std::ofstream log("TOVRAK.LOG", std::ios::app);
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  log << stamp << " " << text << "\r\n";
}

std::unique_ptr<platform::Console> MakeLocalConsole(platform::Clock& clock) {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    return std::make_unique<platform::Console>(clock, STDIN_FILENO, STDOUT_FILENO);
  }
  return std::make_unique<platform::Console>(clock);
}

[[noreturn]] void RunLocal(Door& door) {
  SetLocalCaller(door);
  door.localArgument = true;
  door.doorName = kDoorName;
  door.versionText = kVersionText;
  MarkDoorStart(door);
  StatusLine(door);
  ShowTitleScreen(door, GameOptions{});
  Delay(door, 3);
  ClearScreen(door, 0);
  ExitDoor(door, "Y");
}

int Run(const CommandLine& commandLine) {
  platform::SystemClock clock;
  if (!commandLine.local) {
    LogForSysop("This build of the door runs in local mode only: start it as 'tovrak LOCAL'.");
    return 1;
  }
  std::unique_ptr<platform::Console> console = MakeLocalConsole(clock);
  SerialPort serial([] { return std::unique_ptr<platform::CallerLine>(); });
  Door door(clock, *console, serial);
  door.commandText = commandLine.commandText;
  try {
    InstallCarrierWatch(door);
    RunLocal(door);
  } catch (const DoorExit& exit) {
    return exit.exitCode;
  } catch (const platform::Fault& fault) {
    LogForSysop("Fault " + std::to_string(fault.Number()) + " at " + std::to_string(fault.Place()) + ": " +
                fault.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::InstallSignalHandlers();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return Run(ParseCommandLine(arguments));
}
