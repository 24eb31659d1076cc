#pragma once

#include "game/game.h"
#include "records/run_records.h"

namespace tovrak {

// The end of the run: the players' table, the league file, the top-players or
// standings screen and bulletins, the usage log, and ExitDoor. Never returns.
[[noreturn]] void LeaveDoor(Game& game, RunRecords& records);

}  // namespace tovrak
