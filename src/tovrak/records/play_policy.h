// How many games a caller may play and for how long, and the usage log.
#pragma once

#include <string>

#include "tovrak/game/game.h"

namespace tovrak {

// Counts today's game for an existing record and admits the caller, or shows
// the limit screen and ends the run.
void AdmitPlayer(Game& game);

// The screen for a caller who has played all of today's games; ends the run.
[[noreturn]] void ShowGameLimitReached(Game& game);

// The minutes left of the run's allowance (99 at most); when they are used up,
// the time-expired screen and the end of the run.
int CheckRunTime(Game& game);

// One line in the usage log USAGE<node> ("ON " or "OFF"), when it is kept.
void WriteUsageLog(Game& game, const std::string& state);

}  // namespace tovrak
