/*
 * Writes the scoreboard cells and runner marks from a GameState, each number right-aligned by
 * ShowRight in a fixed row and width. The caller's cells use kUserFg and the computer's use colour
 * 14. Only ShowUserRuns(Game&) changes anything beyond the screen: it sets the echo colour of the
 * next read.
 */
#include "game/scoreboard.h"

#include <string>

#include "screen/display_text.h"
#include "game/show_right.h"

namespace tovrak {

namespace {
constexpr int kSysopFg = 14;

// Guards the per-inning arrays and cells: in inning 0 or 10, only the totals are written.
bool InningInPlay(int inning) { return inning >= 1 && inning <= 9; }

void ShowRunner(Output& out, bool occupied, int row, int col) {
  const std::string mark(1, occupied ? '\x02' : ' ');
  DisplayText(out, mark, {.fg = 12, .bg = 7, .blink = true, .row = row, .col = col});
}
}  // namespace

void DrawInningMarks(Output& out, const GameState& s) {
  for (int i = 1; i <= 9; ++i) {
    const bool current = i == s.inning;
    const std::string mark(1, static_cast<char>(current ? 245 : 205));
    DisplayText(out, mark, {.fg = current ? 0 : 15, .bg = current ? 7 : 1, .row = 1, .col = InningColumn(i) + 1});
  }
}

void ClearInningCells(Output& out, int row) {
  for (int i = 1; i <= 9; ++i) DisplayText(out, "  ", {.fg = 15, .row = row, .col = InningColumn(i)});
}

void MarkSysopNa(Output& out) {
  DisplayText(out, "na", {.fg = kSysopFg, .row = 2, .col = 52});
  DisplayText(out, "na", {.fg = kSysopFg, .row = 2, .col = 57});
}

void ShowSysopInning(Output& out, const GameState& s) {
  // The computer's inning cell uses the column stored in inningCol, not InningColumn. Its
  // three-wide total ends in column 48, as the caller's two-wide one does.
  if (InningInPlay(s.inning)) ShowRight(out, s.sysopLine[s.inning], {2, s.inningCol[s.inning], 2, kSysopFg});
  ShowRight(out, s.sysopRuns, {2, 46, 3, kSysopFg});
}

void ShowUserRuns(Output& out, const GameState& s) {
  if (InningInPlay(s.inning)) ShowRight(out, s.inningRuns, {4, InningColumn(s.inning), 2, kUserFg});
  ShowRight(out, s.userRuns, {4, 47, 2, kUserFg});
}

void ShowUserRuns(Game& game) {
  ShowUserRuns(game.session.out, game.state);
  game.echoColour = kUserFg;
}

void ShowHits(Output& out, const GameState& s) { ShowRight(out, s.userHits, {4, 52, 2, kUserFg}); }

void ShowOuts(Output& out, const GameState& s) { ShowRight(out, s.outs, {4, 58, 1, kUserFg}); }

void DrawRunners(Output& out, const GameState& s) {
  ShowRunner(out, s.onThird, 15, 5);
  ShowRunner(out, s.onSecond, 8, 14);
  ShowRunner(out, s.onFirst, 15, 23);
}

}  // namespace tovrak
