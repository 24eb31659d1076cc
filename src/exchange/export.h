// A member's export: one packet of this BBS's own standing records and of the
// messages its players wrote to players of other BBSes, written into the work
// folder's out/ and named (to be deleted once sent) in the hub's flow file.
// Runs in the door's directory (the working directory).
#pragma once

#include "exchange/league_config.h"

namespace tovrak::exchange {

// 0 when done (or nothing to do: no TOVRAK.ISC yet), 1 when it failed (logged).
int RunExport(const LeagueConfig& config);

}  // namespace tovrak::exchange
