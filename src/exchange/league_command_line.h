// The exchange program's command line: one command (export, import, hub,
// status, new-key, reset-peer ADDRESS, publish DIR), the configuration file
// (-c FILE or --config=FILE), --help and --version; and what --help and
// --version print.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/league_config.h"

namespace tovrak::exchange {

struct LeagueCommandLine {
  std::string command;     // "export", "import", "hub", "status", "new-key", "reset-peer" or "publish"
  std::string address;     // reset-peer's ADDRESS
  std::string publishDir;  // the folder after "publish"
  std::string configPath;  // as given with -c or --config; "" when not given
  bool help = false;
  bool version = false;
  std::string error;       // what is wrong with the command line, or ""
};

LeagueCommandLine ParseLeagueCommandLine(const std::vector<std::string>& args);

// The configuration file: the one given, else `environmentPath`
// (TOVRAK_LEAGUE_CONFIG) when set, else league.cfg in the working directory.
std::filesystem::path LeagueConfigPath(const LeagueCommandLine& commandLine, const std::string& environmentPath);

// Why `command` is not for the role `config` gives this BBS ("" when it is):
// a configuration with Member lines is the hub's, one without a member's;
// export and import are a member's commands, hub and publish the hub's,
// the others either's.
std::string WrongRole(const std::string& command, const LeagueConfig& config);

std::string LeagueUsageText(const std::string& readmePath);
std::string LeagueVersionText(const std::string& version);

}  // namespace tovrak::exchange
