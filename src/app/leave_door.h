#pragma once

#include "door/door.h"
#include "door/game_options.h"
#include "records/run_records.h"

namespace tovrak {

// The end of the run: the players' table, the league file, the top-players or
// standings screen and bulletins, the usage log, and ExitDoor. Never returns.
[[noreturn]] void LeaveDoor(Door& door, const GameOptions& options, RunRecords& records);

}  // namespace tovrak
