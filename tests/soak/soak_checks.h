// What the shared files must hold after a soak run, against what the
// callers saw. Each check returns the faults it found, one text each.
#pragma once

#include "soak_world.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tovrak::soak {

// A month's player file (names in capitals, as the door stores them): one record per name, all of `month`, each with as
// many games won and lost as the callers of that name saw end.
std::vector<std::string> CheckPlayerFile(const std::string& bytes, const Tallies& seen, const Month& month);

// The Hall of Fame files and their copies hold the old month's line once,
// naming the best player of `old_player_file`; none when nobody won.
std::vector<std::string> CheckHallOfFame(const std::filesystem::path& door_dir, const std::string& old_player_file,
                                         const Month& month);

// No fault report in the door's logs.
std::vector<std::string> CheckLogs(const std::filesystem::path& door_dir);

}  // namespace tovrak::soak
