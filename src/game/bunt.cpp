#include "game/bunt.h"

#include "game/bases.h"
#include "game/play_counts.h"

namespace tovrak {

namespace {
// A bunt succeeds on 2 of a draw of 1 to 3.
bool BuntSucceeds(GameState& s, RandomGenerator& random) {
  s.playRoll = random.Draw(3) + 1;
  return s.playRoll == 2;
}

// Success: the batter is out and the runner from third scores. Failure: the
// runner from third is out; unless that is the third out, the batter reaches
// first and the others move up.
PlayResult Squeeze(GameState& s, RandomGenerator& random) {
  if (!s.onThird) return {.play = Play::kNoBunt};
  PlayResult result{.play = BuntSucceeds(s, random) ? Play::kSqueeze : Play::kSqueezeOut};
  s.onThird = false;
  AddOut(s, result, 1);
  if (result.play == Play::kSqueeze) {
    ScoreRun(s, result);
  } else if (s.outs < 3) {
    SetBases(s, ((Bases(s) << 1) | kFirst) & (kFirst | kSecond | kThird));
  }
  return result;
}

// Success: every runner but one on third moves up a base. Failure: the lead
// runner is out and the batter takes first, so only a lone runner on second
// leaves the bases changed.
PlayResult Sacrifice(GameState& s, RandomGenerator& random) {
  if (!SacrificeOffered(s)) return {.play = Play::kSacrificeNotOffered};
  PlayResult result{.play = BuntSucceeds(s, random) ? Play::kSacrifice : Play::kRunnerThrownOut};
  AddOut(s, result, 1);
  if (result.play == Play::kSacrifice) {
    if (s.onSecond) s.onThird = true;
    s.onSecond = s.onFirst;
    s.onFirst = false;
  } else {
    if (!s.onFirst) s.onSecond = false;
    s.onFirst = true;
  }
  return result;
}
}  // namespace

bool BuntAllowed(const GameState& state) { return state.outs < 2 && AnyRunner(state); }

bool SacrificeOffered(const GameState& state) {
  const bool secondAndThird = state.onSecond && state.onThird;
  const bool thirdWithoutFirst = state.onThird && !state.onFirst;
  return !secondAndThird && !thirdWithoutFirst;
}

PlayResult PlayBunt(GameState& state, RandomGenerator& random, BuntChoice choice) {
  switch (choice) {
    case BuntChoice::kSacrifice:
      return Sacrifice(state, random);
    case BuntChoice::kSqueeze:
      return Squeeze(state, random);
    case BuntChoice::kNone:
      break;
  }
  return {.play = Play::kNoBunt};
}

}  // namespace tovrak
