// tovrak-league: the league's exchange program. Reads its command line and
// configuration, works in the door's directory and runs one step.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "command/door_files.h"
#include "exchange/busy_flag.h"
#include "exchange/export.h"
#include "exchange/hub.h"
#include "exchange/hub_publish.h"
#include "exchange/import.h"
#include "exchange/league_command_line.h"
#include "exchange/league_config.h"
#include "exchange/league_key.h"
#include "exchange/reset_peer.h"
#include "exchange/status.h"

namespace {

using namespace tovrak;
using namespace tovrak::exchange;

std::string ReadmePath() {
  return FindDoorFiles(DoorFilesLayout{TOVRAK_DATA_FROM_BIN, TOVRAK_README_FROM_BIN, TOVRAK_BUILD_BIN_DIR,
                                       TOVRAK_SOURCE_DATA_DIR, TOVRAK_README},
                       ExecutableDir())
      .readme.string();
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "tovrak-league: %s (tovrak-league --help shows the usage)\n", text.c_str());
  return 2;
}

int RunStep(const LeagueCommandLine& line, const LeagueConfig& config) {
  const std::string& command = line.command;
  if (command == "export") return RunExport(config);
  if (command == "import") return RunImport(config);
  if (command == "hub") return RunHub(config);
  if (command == "status") return RunStatus(config);
  if (command == "reset-peer") return RunResetPeer(config, line.address);
  if (command == "publish") return RunHubPublish(config, line.publishDir);
  return Fail("unknown command " + command);
}

}  // namespace

int main(int argc, char** argv) {
  LeagueCommandLine line = ParseLeagueCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) return Fail(line.error);
  // The site's folder is named from where the program is started, not DoorDir.
  if (!line.publishDir.empty()) line.publishDir = std::filesystem::absolute(line.publishDir).string();
  if (line.help) return std::fputs(LeagueUsageText(ReadmePath()).c_str(), stdout) < 0 ? 1 : 0;
  if (line.version) return std::fputs(LeagueVersionText(TOVRAK_VERSION).c_str(), stdout) < 0 ? 1 : 0;
  if (line.command == "new-key") return std::printf("%s\n", KeyHex(NewLeagueKey()).c_str()) < 0 ? 1 : 0;
  const LeagueConfigResult read = ReadLeagueConfig(LeagueConfigPath(line, platform::Environment("TOVRAK_LEAGUE_CONFIG")));
  if (!read.error.empty()) return Fail(read.error);
  // Refused before any file is touched: the wrong role's command would move
  // the other side's packets to bad/ or name them for itself.
  if (const std::string wrong = WrongRole(line.command, read.config); !wrong.empty()) return Fail(wrong);
  // The door's files are found as the door finds them: in its directory.
  if (::chdir(read.config.doorDir.c_str()) != 0) {
    return Fail("cannot work in DoorDir " + read.config.doorDir.string() + ": " + std::strerror(errno));
  }
  // A busy flag this program holds goes with it, also when a signal ends it.
  RemoveBusyFlagOnSignals();
  return RunStep(line, read.config);
}
