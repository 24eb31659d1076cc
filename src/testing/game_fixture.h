// What the game's tests share: a game on a test door, a way to choose the
// next random draw, and scripted keys in place of the one-key read.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "testing/rules_fixture.h"
#include "testing/test_door.h"
#include "game/bases.h"
#include "game/game.h"
#include "game/random.h"

namespace tovrak::testing {

class GameTest : public ::testing::Test {
 protected:
  // Makes the next Draw(n) give `value`.
  void NextDraw(int n, int value) { testing::NextDraw(random, n, value); }

  // Keys answered in turn; every read is counted. Running out is a failure
  // and answers ENTER, so a loop that keeps asking ends.
  KeySource Keys(std::deque<std::string> keys) {
    script = std::move(keys);
    reads = 0;
    return [this](Game&) {
      ++reads;
      if (script.empty()) {
        ADD_FAILURE() << "a key was read after the scripted ones";
        return std::string();
      }
      std::string key = script.front();
      script.pop_front();
      return key;
    };
  }

  // A key source for plays that must not read a key at all.
  KeySource NoKeys() { return Keys({}); }

  // A cell written by nobody so far, to see whether a draw leaves it alone.
  void Mark(int row, int col) { t.screen().Set(row, col, {'X', 0x07}); }
  bool Marked(int row, int col) { return t.screen().At(row, col).ch == 'X'; }

  TestDoor t;
  GameOptions options;
  RandomGenerator random;
  CurrentPlayer player;
  Game game{t.session(), options, random, player};
  GameState& s = game.state;
  std::deque<std::string> script;
  int reads = 0;
};

}  // namespace tovrak::testing
