#include "game/scoreboard.h"

#include <string>

#include "screen/display_text.h"
#include "game/format_right.h"

namespace tovrak {

namespace {
constexpr int kSysopFg = 14;
constexpr int kUserFg = 13;

bool InningInPlay(int inning) { return inning >= 1 && inning <= 9; }

void ShowRunner(Game& game, int occupied, int row, int col) {
  const std::string mark(1, occupied != 0 ? '\x02' : ' ');
  DisplayText(game.door.out, mark, {.fg = 12, .bg = 7, .blink = true, .row = row, .col = col});
}
}  // namespace

void DrawInningMarks(Game& game) {
  for (int i = 1; i <= 9; ++i) {
    const bool current = i == game.state.inning;
    const std::string mark(1, static_cast<char>(current ? 245 : 205));
    DisplayText(game.door.out, mark, {.fg = current ? 0 : 15, .bg = current ? 7 : 1, .row = 1, .col = InningColumn(i) + 1});
  }
}

void ClearInningCells(Game& game, int row) {
  for (int i = 1; i <= 9; ++i) DisplayText(game.door.out, "  ", {.fg = 15, .row = row, .col = InningColumn(i)});
}

void MarkSysopNa(Game& game) {
  DisplayText(game.door.out, "na", {.fg = kSysopFg, .row = 2, .col = 52});
  DisplayText(game.door.out, "na", {.fg = kSysopFg, .row = 2, .col = 57});
}

void ShowSysopInning(Game& game) {
  const GameState& s = game.state;
  if (InningInPlay(s.inning)) ShowRight(game, s.sysopLine[s.inning], {2, s.inningCol[s.inning], 2, kSysopFg});
  ShowRight(game, s.sysopRuns, {2, 46, 3, kSysopFg});
}

void ShowUserRuns(Game& game) {
  const GameState& s = game.state;
  game.keys.echoColour = kUserFg;
  if (InningInPlay(s.inning)) ShowRight(game, s.inningRuns, {4, InningColumn(s.inning), 2, game.keys.echoColour});
  ShowRight(game, s.userRuns, {4, 47, 2, game.keys.echoColour});
}

void ShowHits(Game& game) { ShowRight(game, game.state.userHits, {4, 52, 2, kUserFg}); }

void ShowOuts(Game& game) { ShowRight(game, game.state.outs, {4, 58, 1, kUserFg}); }

void DrawRunners(Game& game) {
  ShowRunner(game, game.state.onThird, 15, 5);
  ShowRunner(game, game.state.onSecond, 8, 14);
  ShowRunner(game, game.state.onFirst, 15, 23);
}

}  // namespace tovrak
