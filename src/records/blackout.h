// Blackout periods: up to five times of day (Blackout1..Blackout5) in which
// the door turns callers away.
#pragma once

#include <string>

#include "door/session.h"
#include "formats/config/blackout_slot.h"
#include "formats/config/game_options.h"
#include "records/player_file_state.h"

namespace tovrak {

// True when the minute `hhmm` (hours * 100 + minutes) lies in the period,
// both ends included.
bool InBlackout(const BlackoutPeriod& period, int hhmm);

// At start-up: a malformed slot is noted once in TOVRAK.LOG and ignored; when
// the time of day lies in a period, the caller is told the door's closed
// times and the run ends (usage-log "OFF", farewell, drop file written back).
void CheckBlackout(Session& session, const GameOptions& options, PlayerFileState& records);

}  // namespace tovrak
