// The counts that plays change: runs, hits and outs.
#pragma once

#include "game/game.h"

namespace tovrak {

// A run for the caller in the current inning and the game; nothing is shown
// (ShowUserRuns does that when the play is over).
void ScoreRun(Game& game);
// One more hit, shown at once.
void AddHit(Game& game);
// `count` more outs, shown at once.
void AddOut(Game& game, int count);

}  // namespace tovrak
