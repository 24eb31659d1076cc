// Setting up a game, the computer's half of an inning, the batting order and
// the roll of the dice.
#pragma once

#include "game/game.h"

namespace tovrak {

// Sets up the state of a new game; batterNo and sameBatter run on from the
// last game. Both kinds of game end with the computer's hits and outs marked
// "na" and the caller's won/lost tally shown.
// - firstGame true: every other field starts at 0, the computer's innings are
//   drawn and the whole game screen is drawn (DrawGameScreen). The caller's
//   hits, runs and line score stay blank until a play changes them.
// - firstGame false: the screen stays; the game-over text (row 14) goes, the
//   computer's innings are drawn again, both line-score rows are blanked and
//   the caller's hits, outs and runs show 0 at once.
void NewGame(Game& game, bool firstGame);

// The computer's runs for the nine innings (a draw of 5 or 6 counts as 0),
// the line-score columns, and its total back at 0.
void DrawSysopInnings(Game& game);

// The computer's half of state.inning: no runners, no outs, its drawn runs
// added and shown. The caller bats next.
void PlaySysopHalf(Game& game);

// The batter of the next turn: the same one after a screen redraw (nothing is
// shown then), else the next in the order, 9 followed by 1, shown on row 13.
void NextBatter(Game& game);

// Draws state.outcome, 1 to 10, each equally likely.
void RollOutcome(Game& game);

}  // namespace tovrak
