#include "game/game_screen.h"

#include <string>

#include "screen/draw_box.h"
#include "screen/display_text.h"
#include "screen/draw_line.h"
#include "game/banners.h"
#include "game/command_menu.h"
#include "game/diamond.h"
#include "game/format_right.h"
#include "game/scoreboard.h"
#include "game/title_panel.h"
#include "game/title_screen.h"

namespace tovrak {

namespace {
constexpr int kDoubleFrame = 2;

void DrawScoreboardFrame(Game& game) {
  DrawBox(game.door.out,
          {.top = 1, .left = 1, .bottom = 5, .right = 60, .style = kDoubleFrame, .borderFg = 15, .borderBg = 1});
  int row = 3, col = 1, length = 60;
  DrawLine(game.door.out, row, col, length, LineDirection::kHorizontal, kDoubleFrame, 2, 15, 1);
  for (int at : {9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 50, 55}) {
    row = 1, col = at, length = 5;
    DrawLine(game.door.out, row, col, length, LineDirection::kVertical, kDoubleFrame, 1, 15, 1);
  }
  DisplayText(game.door.out, " Sysop ", {.fg = 12, .row = 2, .col = 2});
  DisplayText(game.door.out, "  YOU ", {.fg = 12, .row = 4, .col = 2});
  DisplayText(game.door.out, "Runs", {.fg = 12, .row = 1, .col = 46});
  DisplayText(game.door.out, "Hits", {.fg = 12, .row = 1, .col = 51});
  DisplayText(game.door.out, "Outs", {.fg = 12, .row = 1, .col = 56});
}

void DrawLegend(Game& game) {
  std::string title = "Die Values";
  DrawBox(game.door.out, {.top = 7, .left = 29, .bottom = 12, .right = 56, .style = 1, .borderFg = 2, .titleFg = 13},
          title);
  struct Entry {
    const char* name;
    int row, col;
  };
  static constexpr Entry kEntries[] = {
      {"Single", 8, 31},      {"Double", 9, 31},   {"Triple", 10, 31},     {"Walk", 11, 31},
      {"Ground Ball", 8, 44}, {"Fly Ball", 9, 44}, {"Strike Out", 10, 44}, {"Home Run", 11, 44},
  };
  for (const Entry& e : kEntries) DisplayText(game.door.out, e.name, {.fg = 11, .row = e.row, .col = e.col});
}

void DrawTitlePanel(Game& game) {
  DisplayText(game.door.out, " Zorvik Slambo ", {.fg = 14, .bg = 4, .row = 2, .col = 64});
  DisplayText(game.door.out, std::string("v") + kVersionText + "  " + kVersionDate, {.fg = 11, .row = 4, .col = 64});
  DisplayText(game.door.out, "Game     Time Left", {.fg = 12, .row = 7, .col = 63});
  DisplayText(game.door.out, " of           Mins", {.fg = 12, .row = 8, .col = 63});
  DisplayText(game.door.out, DayLimitText(game.options, game.player), {.fg = 15, .row = 8, .col = 67});
  DisplayText(game.door.out, "Won   Lost   Pct.", {.fg = 12, .row = 10, .col = 64});
}

// Every value of the game: both line scores up to the current inning (the
// computer's total summed afresh from its shown innings), hits, outs, runners.
void ShowGameValues(Game& game) {
  GameState& s = game.state;
  const int last = s.inning < 9 ? s.inning : 9;
  int total = 0;
  for (int i = 1; i <= last; ++i) {
    ShowRight(game.door.out, s.sysopLine[i], {2, s.inningCol[i], 2, 14});
    total += s.sysopLine[i];
  }
  s.sysopRuns = total;
  MarkSysopNa(game.door.out);
  ShowRight(game.door.out, s.sysopRuns, {2, 46, 3, 14});
  ShowOuts(game.door.out, game.state);
  DrawInningMarks(game.door.out, game.state);
  ShowRight(game.door.out, s.userHits, {4, 52, 2, 13});
  DrawRunners(game.door.out, game.state);
  for (int i = 1; i <= last; ++i) ShowRight(game.door.out, s.userLine[i], {4, InningColumn(i), 2, 13});
  ShowRight(game.door.out, s.userRuns, {4, 47, 2, 13});
}
}  // namespace

void DrawGameScreen(Game& game) {
  ClearScreen(game.door.out, 0);
  DrawScoreboardFrame(game);
  DrawInningMarks(game.door.out, game.state);
  DrawDiamond(game.door.out);
  DrawLegend(game);
  DrawTitlePanel(game);
  ClearBannerArea(game.door.out);
  ShowCommandMenu(game.door.out, MessageItemOf(game.options.messageCenter, game.waitingCount));
}

void RedrawGame(Game& game) {
  DrawGameScreen(game);
  ShowGameValues(game);
  ShowWonLost(game.door.out, game.player);
  ShowGameNo(game.door.out, game.player);
  game.state.sameBatter = true;
}

}  // namespace tovrak
