// The exchange program's log: dated lines in "league.log" of its work folder,
// and the same line on standard error.
#pragma once

#include <filesystem>
#include <string_view>

namespace tovrak::exchange {

void LeagueLog(const std::filesystem::path& workDir, std::string_view line);

}  // namespace tovrak::exchange
