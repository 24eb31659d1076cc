// The league needs this BBS's name, configuration line 2: every standing
// record and league message carries it, and the exchange program sends the
// records by it. With InterBbsEnabled on and line 2 empty, the league is off
// for the run and the sysop is told why (TOVRAK.LOG).
#pragma once

#include "door/game_options.h"
#include "door/run_state.h"

namespace tovrak {

void CheckLeagueBbsName(const RunState& run, GameOptions& options);

}  // namespace tovrak
