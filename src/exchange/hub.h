// The hub's step of the league exchange: takes the members' packets from the
// inbound folder, keeps the league's master standings and the members' mail,
// and writes a round of packets for the members.
#pragma once

#include "exchange/league_config.h"

namespace tovrak::exchange {

// One hub run. Returns 0 when every packet was taken (or there was none), 1
// when one was refused or the run failed; each is logged.
int RunHub(const LeagueConfig& config);

}  // namespace tovrak::exchange
