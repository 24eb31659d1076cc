// The cells of the scoreboard (rows 1 to 5) and the runner marks on the
// diamond, each written when the value behind it changes.
#pragma once

#include "game/game.h"

namespace tovrak {

// Column of inning i (1..9) in the line score: 10, 14, ..., 42.
constexpr int InningColumn(int inning) { return 10 + 4 * (inning - 1); }

// The nine marks on row 1: the current inning's stands out, the others show the frame line.
void DrawInningMarks(Game& game);
// Blanks the nine inning cells of `row` (2: the computer, 4: the caller).
void ClearInningCells(Game& game, int row);
// "na" in the computer's hits and outs cells: it has neither.
void MarkSysopNa(Game& game);
// The computer's runs of the current inning and its total.
void ShowSysopInning(Game& game);
// The caller's runs of the current inning (when it is 1 to 9) and in total.
// Leaves the key read's echo colour at the caller's cell colour, 13.
void ShowUserRuns(Game& game);
void ShowHits(Game& game);
void ShowOuts(Game& game);
// The blinking runner marks on third, second and first base.
void DrawRunners(Game& game);

}  // namespace tovrak
