/*
 * Changes a GameState for each play of a roll and returns what happened in a PlayResult. Hits
 * share one base-advancing routine, walks move only forced runners, and PlayOutcome dispatches
 * through the outcome table.
 */
#include "game/plays.h"

#include "game/bases.h"
#include "game/outcome_table.h"
#include "game/play_counts.h"

namespace tovrak {

namespace {
// Runners from third backwards, then the batter, advance `count` bases.
PlayResult Advance(GameState& s, int count) {
  PlayResult result{.play = Play::kHit};
  const int before = (Bases(s) << 1) | 1;  // bit b: someone on base b, the batter at 0
  int after = 0;
  // Example: runners on first and third with a single. Bits 3, 1 and 0 are set, and the scan from
  // third scores that runner, moves first to 2 and the batter to 1, so after >> 1 leaves first and
  // second.
  for (int base = 3; base >= 0; --base) {
    if ((before & (1 << base)) == 0) continue;
    if (base + count > 3) {
      ScoreRun(s, result);
    } else {
      after |= 1 << (base + count);
    }
  }
  SetBases(s, after >> 1);
  s.userHits += 1;
  return result;
}
}  // namespace

PlayResult PlaySingle(GameState& state) { return Advance(state, 1); }
PlayResult PlayDouble(GameState& state) { return Advance(state, 2); }
PlayResult PlayTriple(GameState& state) { return Advance(state, 3); }
PlayResult PlayHomeRun(GameState& state) { return Advance(state, 4); }

PlayResult PlayWalk(GameState& s) {
  PlayResult result{.play = Play::kWalk};
  if (s.onFirst) {
    if (s.onSecond) {
      // With the bases loaded, the runner on third is forced home and the bases stay full.
      if (s.onThird) ScoreRun(s, result);
      s.onThird = true;
    }
    s.onSecond = true;
  }
  s.onFirst = true;
  return result;
}

PlayResult PlayStrikeOut(GameState& state) {
  PlayResult result{.play = Play::kOut};
  AddOut(state, result, 1);
  return result;
}

void DrawFieldRoll(GameState& state, RandomGenerator& random) { state.fieldRoll = random.Draw(3) + 1; }

PlayResult PlayOutcome(GameState& state, RandomGenerator& random) {
  const OutcomeRow* row = OutcomeRowOf(state.outcome);
  return row != nullptr ? row->play(state, random) : PlayResult{};
}

}  // namespace tovrak
