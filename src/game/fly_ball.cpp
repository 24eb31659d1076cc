// The fly ball: a sacrifice fly, runners holding, or the batter out.
#include "game/bases.h"
#include "game/play_counts.h"
#include "game/plays.h"

namespace tovrak {

PlayResult PlayFlyBall(GameState& s, RandomGenerator& random) {
  DrawFieldRoll(s, random);
  PlayResult result{.play = Play::kOut};
  if (s.outs < 2 && s.fieldRoll == 3 && s.onThird) {
    result.play = Play::kSacrificeFly;
    ScoreRun(s, result);
    s.onThird = false;
  } else if (s.outs < 2 && AnyRunner(s)) {
    result.play = Play::kFlyRunnersHolding;
  }
  AddOut(s, result, 1);
  return result;
}

}  // namespace tovrak
