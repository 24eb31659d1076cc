// The three bases as one small set, for plays and menus that look at several
// bases at once.
#pragma once

#include "game/game_state.h"

namespace tovrak {

// One bit for each base.
inline constexpr int kFirst = 1;
inline constexpr int kSecond = 2;
inline constexpr int kThird = 4;

constexpr int Bases(const GameState& s) {
  return (s.onFirst ? kFirst : 0) | (s.onSecond ? kSecond : 0) | (s.onThird ? kThird : 0);
}

constexpr void SetBases(GameState& s, int bases) {
  s.onFirst = (bases & kFirst) != 0;
  s.onSecond = (bases & kSecond) != 0;
  s.onThird = (bases & kThird) != 0;
}

constexpr bool AnyRunner(const GameState& s) { return Bases(s) != 0; }

}  // namespace tovrak
