/*
 * Draws the game screen in two layers. DrawGameScreen clears the screen and lays down the fixed
 * parts, and RedrawGame then writes every value of the current game over them, so the values
 * always come second. The Show functions at the end rewrite single title-panel values in place.
 * ShowGameValues also writes the computer's run total back into the state.
 */
#include "game/game_screen.h"

#include <string>

#include "core/format_win_pct.h"
#include "game/banners.h"
#include "game/command_menu.h"
#include "game/diamond.h"
#include "game/scoreboard.h"
#include "game/show_right.h"
#include "game/title_screen.h"
#include "screen/display_text.h"
#include "screen/draw_box.h"
#include "screen/draw_line.h"

namespace tovrak {

namespace {
constexpr int kDoubleFrame = 2;

void DrawScoreboardFrame(Output& out) {
  DrawBox(out,
          {.top = 1, .left = 1, .bottom = 5, .right = 60, .style = kDoubleFrame, .borderFg = 15, .borderBg = 1});
  int row = 3, col = 1, length = 60;
  // The middle line separates the frame's row 2 (the computer) from row 4 (the caller).
  DrawLine(out, row, col, length, LineDirection::kHorizontal, kDoubleFrame, 2, 15, 1);
  // Twelve dividers span the frame's five rows. Columns 9 to 45, four apart, bound the nine inning
  // cells, and 50 and 55 separate Runs, Hits and Outs.
  for (int at : {9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 50, 55}) {
    row = 1, col = at, length = 5;
    DrawLine(out, row, col, length, LineDirection::kVertical, kDoubleFrame, 1, 15, 1);
  }
  DisplayText(out, " Sysop ", {.fg = 12, .row = 2, .col = 2});
  DisplayText(out, "  YOU ", {.fg = 12, .row = 4, .col = 2});
  DisplayText(out, "Runs", {.fg = 12, .row = 1, .col = 46});
  DisplayText(out, "Hits", {.fg = 12, .row = 1, .col = 51});
  DisplayText(out, "Outs", {.fg = 12, .row = 1, .col = 56});
}

void DrawLegend(Output& out) {
  std::string title = "Die Values";
  DrawBox(out, {.top = 7, .left = 29, .bottom = 12, .right = 56, .style = 1, .borderFg = 2, .titleFg = 13},
          title);
  struct Entry {
    const char* name;
    int row, col;
  };
  static constexpr Entry kEntries[] = {
      {"Single", 8, 31},      {"Double", 9, 31},   {"Triple", 10, 31},     {"Walk", 11, 31},
      {"Ground Ball", 8, 44}, {"Fly Ball", 9, 44}, {"Strike Out", 10, 44}, {"Home Run", 11, 44},
  };
  for (const Entry& e : kEntries) DisplayText(out, e.name, {.fg = 11, .row = e.row, .col = e.col});
}

void DrawTitlePanel(Output& out, const std::string& dayLimit) {
  DisplayText(out, " Zorvik Slambo ", {.fg = 14, .bg = 4, .row = 2, .col = 64});
  DisplayText(out, std::string("v") + kVersionText + "  " + kVersionDate, {.fg = 11, .row = 4, .col = 64});
  DisplayText(out, "Game     Time Left", {.fg = 12, .row = 7, .col = 63});
  DisplayText(out, " of           Mins", {.fg = 12, .row = 8, .col = 63});
  // The limit is written after its label line, into the blanks after " of " at column 67, in its
  // own colour. ShowGameNo fills columns 61 and 62 in front of it.
  DisplayText(out, dayLimit, {.fg = 15, .row = 8, .col = 67});
  DisplayText(out, "Won   Lost   Pct.", {.fg = 12, .row = 10, .col = 64});
}

// Every value of the game: both line scores up to the current inning (the
// computer's total summed afresh from its shown innings), hits, outs, runners.
void ShowGameValues(Output& out, GameState& s) {
  // The inning is clamped to 9 because a finished game has inning 10. In the 5th, innings 1, 0, 3,
  // 2 and 4 sum to 10, whatever sysopRuns held before.
  const int last = s.inning < 9 ? s.inning : 9;
  int total = 0;
  for (int i = 1; i <= last; ++i) {
    // The computer's cells use s.inningCol and the caller's use InningColumn(i). DrawSysopInnings
    // fills inningCol from InningColumn, so the two line up after setup.
    ShowRight(out, s.sysopLine[i], {2, s.inningCol[i], 2, 14});
    total += s.sysopLine[i];
  }
  // Replaces the stored total, so the total shown always equals the sum of the cells shown above
  // it.
  s.sysopRuns = total;
  MarkSysopNa(out);
  ShowRight(out, s.sysopRuns, {2, 46, 3, 14});
  ShowOuts(out, s);
  DrawInningMarks(out, s);
  ShowRight(out, s.userHits, {4, 52, 2, 13});
  DrawRunners(out, s);
  for (int i = 1; i <= last; ++i) ShowRight(out, s.userLine[i], {4, InningColumn(i), 2, 13});
  ShowRight(out, s.userRuns, {4, 47, 2, 13});
}
}  // namespace

void DrawGameScreen(Game& game) {
  ClearScreen(game.session.out, 0);
  DrawScoreboardFrame(game.session.out);
  DrawInningMarks(game.session.out, game.state);
  DrawDiamond(game.session.out);
  DrawLegend(game.session.out);
  DrawTitlePanel(game.session.out, DayLimitText(game.options, game.player));
  ClearBannerArea(game.session.out);
  ShowCommandMenu(game.session.out, MessageItemOf(game.options.messageCenter, game.waitingCount));
}

void RedrawGame(Game& game) {
  DrawGameScreen(game);
  ShowGameValues(game.session.out, game.state);
  ShowWonLost(game.session.out, game.player);
  ShowGameNo(game.session.out, game.player);
  // The next NextBatter call then keeps the current batter and returns false, so the batter line
  // isn't rewritten.
  game.state.sameBatter = true;
}

void ShowGameNo(Output& out, const CurrentPlayer& player) { ShowRight(out, player.currentTodayGames, {8, 61, 2, 15}); }

void ShowMinutesLeft(Output& out, int minutes) { ShowRight(out, minutes, {8, 73, 2, 15}); }

void ShowWonLost(Output& out, const CurrentPlayer& player) {
  ShowRight(out, player.currentWon, {11, 64, 3, 15});
  ShowRight(out, player.currentLost, {11, 71, 3, 15});
  DisplayText(out, ShownWinPct(player.currentPct), {.fg = 15, .row = 11, .col = 76});
}

}  // namespace tovrak
