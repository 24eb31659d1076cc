// Setting up a game, the computer's half of an inning, the batting order and
// the roll of the dice. Apart from NewGame, each rule changes the state only
// and has a view that shows the change.
#pragma once

#include <string_view>

#include "game/game.h"
#include "game/game_state.h"
#include "game/random.h"
#include "screen/output.h"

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
void DrawSysopInnings(GameState& state, RandomGenerator& random);

// The computer's half of state.inning: no runners, no outs, its drawn runs
// added. The caller bats next.
void PlaySysopHalf(GameState& state);
// Its view: the empty bases, the outs and the computer's runs.
void ShowSysopHalf(Output& out, const GameState& state);

// The batter of the next turn: the same one after a screen redraw (false:
// nothing to show), else the next in the order, 9 followed by 1 (true).
bool NextBatter(GameState& state);
// The batter line on row 13.
void ShowBatter(Output& out, std::string_view name);

// Rolls the ten-sided die for state.outcome (each face equally likely).
void RollOutcome(GameState& state, RandomGenerator& random);

}  // namespace tovrak
