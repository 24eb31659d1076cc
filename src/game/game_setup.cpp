/*
 * Sets up each game and applies the state rules between turns. NewGame either draws the whole
 * screen for the first game or blanks only the last game's cells for a later one. The computer's
 * nine innings are drawn before play, and PlaySysopHalf adds one per inning. The rules change the
 * state, and a matching Show function puts the change on screen afterwards.
 */
#include "game/game_setup.h"

#include <string>

#include "screen/clear_to_eol.h"
#include "screen/display_text.h"
#include "core/text_util.h"
#include "game/banners.h"
#include "game/game_screen.h"
#include "game/outcome_table.h"
#include "game/scoreboard.h"

namespace tovrak {

namespace {
// Every field back to its start value except the batting order.
void ResetState(GameState& state) {
  // Assigning a default GameState resets every field at once; only the two batting-order fields
  // are copied across.
  GameState fresh;
  fresh.batterNo = state.batterNo;
  fresh.sameBatter = state.sameBatter;
  state = fresh;
}

// A later game reuses the screen: only the cells of the last game change.
void ClearLastGame(Game& game) {
  ClearToEol(game.session.out, 14, 29, 0);
  ResetState(game.state);
  // Hits go to -1 here and back up to 0 before ShowHits, so a later game shows 0 hits instead of a
  // blank.
  game.state.userHits = -1;
  DrawSysopInnings(game.state, game.random);
  MarkSysopNa(game.session.out);
  ClearInningCells(game.session.out, 4);
  ClearInningCells(game.session.out, 2);
  DrawInningMarks(game.session.out, game.state);
  ClearBannerArea(game.session.out);
  DrawRunners(game.session.out, game.state);
  game.state.userHits += 1;
  ShowHits(game.session.out, game.state);
  ShowOuts(game.session.out, game.state);
  ShowUserRuns(game);
}
}  // namespace

void NewGame(Game& game, bool firstGame) {
  if (firstGame) {
    ResetState(game.state);
    DrawSysopInnings(game.state, game.random);
    DrawGameScreen(game);
    MarkSysopNa(game.session.out);
  } else {
    ClearLastGame(game);
  }
  ShowWonLost(game.session.out, game.player);
}

void DrawSysopInnings(GameState& s, RandomGenerator& random) {
  s.sysopRuns = 0;
  for (int i = 1; i <= 9; ++i) {
    const int runs = random.Draw(7);
    s.sysopLine[i] = runs > 4 ? 0 : runs;
    // ShowGameValues reads these columns for the computer's cells.
    s.inningCol[i] = InningColumn(i);
  }
}

void PlaySysopHalf(GameState& s) {
  s.inningRuns = 0;
  s.onFirst = s.onSecond = s.onThird = false;
  s.outs = 0;
  // An inning outside 1 to 9 adds nothing, which keeps the index inside sysopLine.
  if (s.inning >= 1 && s.inning <= 9) s.sysopRuns += s.sysopLine[s.inning];
}

void ShowSysopHalf(Output& out, const GameState& state) {
  DrawRunners(out, state);
  ShowOuts(out, state);
  ShowSysopInning(out, state);
}

bool NextBatter(GameState& s) {
  if (s.sameBatter) {
    s.sameBatter = false;
    return false;
  }
  s.batterNo += 1;
  // Wraps 9 to 1, and resets any other number outside 1 to 9 after the step to 1 as well.
  if (s.batterNo < 1 || s.batterNo > 9) s.batterNo = 1;
  return true;
}

void ShowBatter(Output& out, std::string_view name) {
  ClearToEol(out, 13, 29, 0);
  // The roster holds fixed-width names, so trailing blanks are trimmed before the single closing
  // space.
  DisplayText(out, "{Batter:{ " + TrimRight(name) + " ", {.fg = 15, .bg = 1, .row = 13, .col = 29, .colourCodes = true});
}

// Draw(10) + 1 gives the die face from 1 to 10 that OutcomeOfFace maps to an outcome.
void RollOutcome(GameState& state, RandomGenerator& random) { state.outcome = OutcomeOfFace(random.Draw(10) + 1); }

}  // namespace tovrak
