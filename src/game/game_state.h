// The variables of one game of nine innings.
#pragma once

#include <array>
#include <cstdint>

#include "game/outcome.h"

namespace tovrak {

struct GameState {
  int inning = 0;        // 1 to 9 while a turn is played; 10: the game is over
  int outs = 0;          // outs in the caller's half-inning, 0 to 3
  bool onFirst = false;  // a runner is on the base
  bool onSecond = false;
  bool onThird = false;
  int inningRuns = 0;    // the caller's runs in the current inning
  int userRuns = 0;      // the caller's runs in the game
  int userHits = 0;      // the caller's hits in the game (walks are not hits)
  std::array<int, 10> userLine{};   // [1..9]: the caller's runs in each inning
  std::array<int, 10> sysopLine{};  // [1..9]: the computer's runs, drawn at set-up
  int sysopRuns = 0;     // the computer's runs in the innings begun so far
  std::array<int, 10> inningCol{};  // [1..9]: screen column of each inning in the line score
  int batterNo = 0;      // 1 to 9; runs on from game to game
  bool sameBatter = false;  // the next turn keeps the batter (after a screen redraw)
  Outcome outcome = Outcome::kNone;  // the last roll
  int fieldRoll = 0;     // 1 to 3, drawn for ground balls and fly balls
  int playRoll = 0;      // 1 to 3 for bunts, 1 to 5 for steals
};

}  // namespace tovrak
