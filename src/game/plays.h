// The plays of a roll: where the runners go, and the outs, runs and hits
// they count. The roll handler shows the result banner before the play and
// redraws the runners and the caller's runs after it.
#pragma once

#include "game/game.h"

namespace tovrak {

// Hits: every runner and the batter advance by the bases of the hit; a
// runner who passes home scores.
void PlaySingle(Game& game);
void PlayDouble(Game& game);
void PlayTriple(Game& game);
void PlayHomeRun(Game& game);

// The batter to first; only forced runners move. Not a hit.
void PlayWalk(Game& game);
void PlayStrikeOut(Game& game);

// Draws state.fieldRoll, then plays the first matching row of the
// ground-ball table: double play, runners move up, runners holding, or
// simply the batter out.
void PlayGroundBall(Game& game);
// Draws state.fieldRoll: a sacrifice fly, runners holding, or the batter out.
void PlayFlyBall(Game& game);

// Two outs, shown, then the double-play banner.
void DoublePlay(Game& game);

// The play for state.outcome (1 to 10); any other code plays nothing.
void PlayOutcome(Game& game);

// state.fieldRoll = 1, 2 or 3, each equally likely.
void DrawFieldRoll(Game& game);

}  // namespace tovrak
