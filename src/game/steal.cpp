#include "game/steal.h"

#include <string>

#include "screen/display_text.h"
#include "core/numeric_value.h"
#include "door/time_ops.h"
#include "game/banners.h"
#include "game/bases.h"
#include "game/play_counts.h"
#include "game/scoreboard.h"

namespace tovrak {

namespace {
constexpr int Choice(int c) { return 1 << c; }

void ShowStealMenu(Game& game) {
  const int offered = OfferedSteals(game.state);
  const auto line = [&](int c, const char* offeredText, const char* plainText) {
    DisplayText(game.door.out, (offered & Choice(c)) != 0 ? offeredText : plainText, {.fg = 14, .row = 16 + c, .col = 42});
  };
  line(1, "1) 2nd Base", "   2nd Base");
  line(2, "2) 3rd Base", "   3rd Base");
  line(3, "3) Home    ", "   Home    ");
  DisplayText(game.door.out, "Choice: ", {.fg = 12, .row = 20, .col = 43});
}

// The runner from base `choice` (1st, 2nd or 3rd) reaches the next base.
void Stolen(Game& game, int choice) {
  GameState& s = game.state;
  const int from = 1 << (choice - 1);
  if (choice == 3) {
    SetBases(s, Bases(s) & ~from);
    ScoreRun(game);
    ShowUserRuns(game);
  } else {
    SetBases(s, (Bases(s) & ~from) | (from << 1));
  }
  ClearBannerArea(game);
  DrawRunners(game);
  ShowBanner(game, {{17, "    Base   "}, {19, "   Stolen  "}}, 34);
  Delay(game.door, 2);
}

void Caught(Game& game, int choice) {
  GameState& s = game.state;
  SetBases(s, Bases(s) & ~(1 << (choice - 1)));
  ClearBannerArea(game);
  DrawRunners(game);
  ShowBanner(game, {{17, "  Caught   "}, {19, " Stealing  "}}, 34);
  AddOut(game, 1);
  Delay(game.door, 2);
}
}  // namespace

int OfferedSteals(const GameState& state) {
  int offered = 0;
  if (state.onFirst != 0 && state.onSecond == 0) offered |= Choice(1);
  if (state.onSecond != 0 && state.onThird == 0) offered |= Choice(2);
  if (state.onThird != 0) offered |= Choice(3);
  return offered;
}

void StealBase(Game& game, const KeySource& readKey) {
  if (!AnyRunner(game.state)) return;
  ClearBannerArea(game);
  ShowStealMenu(game);
  const int choice = NumericValue(readKey(game));
  if (choice < 1 || choice > 3 || (OfferedSteals(game.state) & Choice(choice)) == 0) return;
  game.state.playRoll = game.random.Draw(5) + 1;
  if (game.state.playRoll == choice) {
    Stolen(game, choice);
  } else {
    Caught(game, choice);
  }
}

}  // namespace tovrak
