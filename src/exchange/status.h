// `status`: per peer (the hub on a member; every member on the hub) the
// packet sent and the packet received last, and the packets still waiting
// in out/, in the inbound and in the inbound's bad/.
#pragma once

#include <string>

#include "exchange/league_config.h"
#include "exchange/league_state.h"

namespace tovrak::exchange {

std::string LeagueStatusText(const LeagueConfig& config, const LeagueState& state);
// Prints the status on standard output: 0, or 1 when the state cannot be read.
int RunStatus(const LeagueConfig& config);

}  // namespace tovrak::exchange
