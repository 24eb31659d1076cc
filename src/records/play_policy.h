// How many games a caller may play and for how long.
#pragma once

#include <string>

#include "game/game.h"
#include "records/run_records.h"

namespace tovrak {

// Counts the game about to start in the caller's record (read afresh under
// the player file's lock) and admits the caller, or shows the limit screen and
// ends the run. A caller whose record went with a month's close gets a new one.
void AdmitPlayer(Game& game, RunRecords& records);

// Once per run, when carry-over is on: today's allowance grows by the games
// not played on earlier days of the month (`record` holds the month's and
// today's counts), up to CarryOverDays days' worth.
void ApplyCarryOver(Game& game, RunRecords& records, const PlayerRecord& record);

// The screen for a caller who has played all of today's games; ends the run.
[[noreturn]] void ShowGameLimitReached(Game& game);

// The minutes left of the run's allowance (99 at most); when they are used up,
// the time-expired screen and the end of the run.
int CheckRunTime(Game& game);

}  // namespace tovrak
