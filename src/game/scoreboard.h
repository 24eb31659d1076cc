// The cells of the scoreboard (rows 1 to 5) and the runner marks on the
// diamond, each written when the value behind it changes.
#pragma once

#include "game/game.h"
#include "game/game_state.h"
#include "screen/output.h"

namespace tovrak {

// Column of inning i (1..9) in the line score: 10, 14, ..., 42.
constexpr int InningColumn(int inning) { return 10 + 4 * (inning - 1); }

// Colour of the caller's cells.
inline constexpr int kUserFg = 13;

// The nine marks on row 1: the current inning's stands out, the others show the frame line.
void DrawInningMarks(Output& out, const GameState& s);
// Blanks the nine inning cells of `row` (2: the computer, 4: the caller).
void ClearInningCells(Output& out, int row);
// "na" in the computer's hits and outs cells: it has neither.
void MarkSysopNa(Output& out);
// The computer's runs of the current inning and its total.
void ShowSysopInning(Output& out, const GameState& s);
// The caller's runs of the current inning (when it is 1 to 9) and in total.
void ShowUserRuns(Output& out, const GameState& s);
// The same, and the game's next read echoes its key in the caller's cell colour.
void ShowUserRuns(Game& game);
void ShowHits(Output& out, const GameState& s);
void ShowOuts(Output& out, const GameState& s);
// The blinking runner marks on third, second and first base.
void DrawRunners(Output& out, const GameState& s);

}  // namespace tovrak
