// Everything one door run of the game works on, passed by reference to the
// game's operations: the framework, the options, the random generator, the
// state of the current game, the roster, the current player's counts and the
// key read of its prompts.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "door/key_reader.h"
#include "door/session.h"
#include "formats/config/game_options.h"
#include "game/game_state.h"
#include "game/random.h"

namespace tovrak {

struct Game {
  Game(Session& doorRef, const GameOptions& optionsRef, RandomGenerator& randomRef, const CurrentPlayer& playerRef)
      : session(doorRef), options(optionsRef), random(randomRef), player(playerRef), keys(optionsRef) {}

  Session& session;
  const GameOptions& options;
  RandomGenerator& random;
  const CurrentPlayer& player;  // kept by the player records
  GameState state;
  std::array<std::string, 10> Roster{};  // [1..9]: batter names, 33 characters each
  bool anotherGame = false;  // the caller has accepted another game
  int waitingCount = 0;  // messages waiting for the caller
  KeyReader keys;        // the one-key read of every game prompt
  // The colour the next game prompt echoes its key in: the caller's runs'
  // colour once the screen has shown them, black at a turn; white after a read.
  int echoColour = 15;
};

// The read every prompt of the game uses: one key, echoed in the colour the
// game's screen last chose.
inline std::string ReadKey(Game& game) {
  return game.keys.Read(game.session, {.echoColour = std::exchange(game.echoColour, 15)});
}

// Where a play's menu gets its key: the game's one-key read, or a script of
// keys in tests (the one-key read discards what was typed before it starts).
using KeySource = std::function<std::string(Game&)>;

}  // namespace tovrak
