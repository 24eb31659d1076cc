// The folders the exchange program keeps its files in.
#pragma once

#include <filesystem>

#include "exchange/league_config.h"

namespace tovrak::exchange {

// Packets written here wait for the mailer (a flow file names them).
inline std::filesystem::path OutFolder(const LeagueConfig& config) { return config.workDir / "out"; }
// Packets taken from the inbound that were replays, kept for the sysop.
inline std::filesystem::path DoneFolder(const LeagueConfig& config) { return config.workDir / "done"; }
// Packets that could not be used (MoveToBad puts them beside the inbound's packets).
inline std::filesystem::path BadFolder(const LeagueConfig& config) { return config.inbound / "bad"; }

}  // namespace tovrak::exchange
