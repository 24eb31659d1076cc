#include "game/bunt.h"

#include <string>

#include "screen/display_text.h"
#include "door/time_ops.h"
#include "game/banners.h"
#include "game/bases.h"
#include "game/play_counts.h"
#include "game/scoreboard.h"

namespace tovrak {

namespace {
enum class BuntStep { kDone, kMenuAgain };

// A bunt succeeds on 2 of a draw of 1 to 3.
bool BuntSucceeds(Game& game) {
  game.state.playRoll = game.random.Draw(3) + 1;
  return game.state.playRoll == 2;
}

void ShowBuntMenu(Game& game) {
  const GameState& s = game.state;
  DisplayText(game.door.out, SacrificeOffered(s) ? "1-Sacrifice" : "  Sacrifice", {.fg = 14, .row = 17, .col = 42});
  DisplayText(game.door.out, s.onThird != 0 ? "2-Squeeze" : "  Squeeze", {.fg = 14, .row = 18, .col = 42});
  DisplayText(game.door.out, "Choice: ", {.fg = 15, .row = 20, .col = 43});
}

// The batter is out; the runner from third scores.
void SqueezeSucceeds(Game& game) {
  ClearBannerArea(game);
  ShowBanner(game, {{17, "  Squeeze  "}, {19, "Successful "}}, 34, 10, 0);
  Delay(game.door, 2);
  game.state.onThird = 0;
  AddOut(game, 1);
  ScoreRun(game);
  DrawRunners(game);
  ShowUserRuns(game);
}

// The runner from third is out; the batter reaches first and the others move up.
void SqueezeFails(Game& game) {
  ClearBannerArea(game);
  ShowBanner(game, {{18, "   O U T   "}}, 42);
  Delay(game.door, 2);
  GameState& s = game.state;
  s.onThird = 0;
  AddOut(game, 1);
  if (s.outs >= 3) return;
  SetBases(s, ((Bases(s) << 1) | kFirst) & (kFirst | kSecond | kThird));
  DrawRunners(game);
}

void Squeeze(Game& game) {
  if (game.state.onThird == 0) {
    ClearBannerArea(game);
    return;
  }
  if (BuntSucceeds(game)) {
    SqueezeSucceeds(game);
  } else {
    SqueezeFails(game);
  }
}

// The batter is out; every runner but one on third moves up a base.
void SacrificeSucceeds(Game& game) {
  ShowBanner(game, {{17, " Sacrifice "}}, 35, 10, 0);
  ShowBanner(game, {{19, " Successful"}}, 34, 10, 0);
  Delay(game.door, 2);
  AddOut(game, 1);
  GameState& s = game.state;
  if (s.onSecond != 0) s.onThird = 1;
  s.onSecond = s.onFirst;
  s.onFirst = 0;
  DrawRunners(game);
  ClearBannerArea(game);
}

// The lead runner is out and the batter takes first: only a lone runner on
// second leaves the bases changed.
void SacrificeFails(Game& game) {
  ShowBanner(game, {{17, "   Runner  "}, {18, "   Thrown  "}, {19, "    Out    "}}, 34);
  Delay(game.door, 2);
  AddOut(game, 1);
  GameState& s = game.state;
  if (s.onFirst == 0) s.onSecond = 0;
  s.onFirst = 1;
  DrawRunners(game);
}

void InvalidChoice(Game& game) {
  DisplayText(game.door.out, " INVALID CHOICE ! ", {.fg = 15, .bg = 4, .row = 22, .col = 29});
  Delay(game.door, 2);
  ClearPromptLine(game);
}

void Sacrifice(Game& game) {
  if (!SacrificeOffered(game.state)) {
    InvalidChoice(game);
  } else if (BuntSucceeds(game)) {
    SacrificeSucceeds(game);
  } else {
    SacrificeFails(game);
  }
}

BuntStep PlayChoice(Game& game, const std::string& key) {
  if (key.empty()) {
    ClearBannerArea(game);
  } else if (key == "1") {
    Sacrifice(game);
  } else if (key == "2") {
    Squeeze(game);
  } else {
    return BuntStep::kMenuAgain;
  }
  return BuntStep::kDone;
}
}  // namespace

bool BuntAllowed(const GameState& state) { return state.outs < 2 && AnyRunner(state); }

bool SacrificeOffered(const GameState& state) {
  const bool secondAndThird = state.onSecond != 0 && state.onThird != 0;
  const bool thirdWithoutFirst = state.onThird != 0 && state.onFirst == 0;
  return !secondAndThird && !thirdWithoutFirst;
}

void Bunt(Game& game, const KeySource& readKey) {
  while (BuntAllowed(game.state)) {
    ClearBannerArea(game);
    ShowBuntMenu(game);
    const std::string key = readKey(game);
    ClearBannerArea(game);
    if (PlayChoice(game, key) == BuntStep::kDone) return;
  }
}

}  // namespace tovrak
