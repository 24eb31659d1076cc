/*
 * Decides which steals the runners allow and plays one. OfferedSteals turns the occupied bases
 * into a bit set of choices. PlaySteal checks a choice against that set before it draws, lifts the
 * runner off his base, and then records an out, scores a run or moves him up a base.
 */
#include "game/steal.h"

#include "game/bases.h"
#include "game/play_counts.h"

namespace tovrak {

namespace {
constexpr int Choice(int c) { return 1 << c; }
}  // namespace

int OfferedSteals(const GameState& state) {
  int offered = 0;
  if (state.onFirst && !state.onSecond) offered |= Choice(1);
  if (state.onSecond && !state.onThird) offered |= Choice(2);
  if (state.onThird) offered |= Choice(3);
  return offered;
}

PlayResult PlaySteal(GameState& s, RandomGenerator& random, int choice) {
  if (choice < 1 || choice > 3 || (OfferedSteals(s) & Choice(choice)) == 0) return {};
  s.playRoll = random.Draw(5) + 1;
  // Base bits start at 1 for first, so choice 2 clears bit 2 and, when stolen, sets bit 4.
  const int from = 1 << (choice - 1);  // the runner's base
  const bool stolen = s.playRoll == choice;
  PlayResult result{.play = stolen ? Play::kStolen : Play::kCaughtStealing};
  SetBases(s, Bases(s) & ~from);
  if (!stolen) {
    AddOut(s, result, 1);
  } else if (choice == 3) {
    ScoreRun(s, result);
  } else {
    SetBases(s, Bases(s) | (from << 1));
  }
  return result;
}

}  // namespace tovrak
