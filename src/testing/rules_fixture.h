// What the tests of the game's rules share: a state and a random generator
// whose next draw a test chooses. No door and no screen.
#pragma once

#include <gtest/gtest.h>

#include "game/bases.h"
#include "game/game_state.h"
#include "game/random.h"

namespace tovrak::testing {

// Makes the next random.Draw(n) give `value` by passing over the values before it.
inline void NextDraw(RandomGenerator& random, int n, int value) {
  for (int skipped = 0; skipped < 10000; ++skipped) {
    RandomGenerator peek = random;
    if (peek.Draw(n) == value) return;
    random.Next();
  }
  FAIL() << "no draw of " << value << " out of " << n;
}

// A fresh half-inning in `inning` with the given bases and outs.
inline GameState HalfInning(int inning, int bases, int outs) {
  GameState s;
  s.inning = inning;
  SetBases(s, bases);
  s.outs = outs;
  return s;
}

// True when `random` was not drawn from since `before` was copied from it.
inline bool NoDrawSince(const RandomGenerator& before, const RandomGenerator& random) {
  RandomGenerator a = before;
  RandomGenerator b = random;
  return a.Next() == b.Next();
}

class RulesTest : public ::testing::Test {
 protected:
  void Start(int inning, int bases, int outs) { s = HalfInning(inning, bases, outs); }
  void NextDraw(int n, int value) { testing::NextDraw(random, n, value); }

  GameState s;
  RandomGenerator random;
};

inline constexpr int kLoaded = kFirst | kSecond | kThird;

}  // namespace tovrak::testing
