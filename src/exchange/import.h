// The import on a member BBS: the hub's packets waiting in the mailer's
// inbound, applied to the door's league files.
#pragma once

#include "exchange/league_config.h"

namespace tovrak::exchange {

// Applies every packet from the hub in the inbound, oldest sequence first:
// the league's standings, record 1 and the ten-best list, and the messages
// for this BBS's players. A packet that cannot be used or is not the hub's is
// moved into bad/ beside it; one applied before is dropped. Returns 0 when
// every packet was applied or dropped, 1 when one was refused (each logged).
int RunImport(const LeagueConfig& config);

}  // namespace tovrak::exchange
