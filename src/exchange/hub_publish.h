// `tovrak-league publish DIR` on the hub: the league's web site from the
// hub's store (hub.dat): a league page of totals, the ten best and the score
// to beat as the hub ranks them, a page per member BBS, league.json.
#pragma once

#include <filesystem>

#include "exchange/league_config.h"

namespace tovrak::exchange {

// The exit code: 0 once the site is whole in `dir` (what was written is
// printed), 1 when the store cannot be read or a file cannot be written.
int RunHubPublish(const LeagueConfig& config, const std::filesystem::path& dir);

}  // namespace tovrak::exchange
