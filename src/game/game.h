// Everything one door run of the game works on, passed by reference to the
// game's operations: the framework, the options, the random generator, the
// state of the current game, the roster, the current player's counts and the
// key read of its prompts.
#pragma once

#include <array>
#include <string>

#include "door/door.h"
#include "door/key_reader.h"
#include "game/game_state.h"
#include "game/random.h"
#include "door/game_options.h"

namespace tovrak {

struct Game {
  Game(Door& doorRef, const GameOptions& optionsRef, RandomGenerator& randomRef, const CurrentPlayer& playerRef)
      : door(doorRef), options(optionsRef), random(randomRef), player(playerRef), keys(optionsRef) {}

  Door& door;
  const GameOptions& options;
  RandomGenerator& random;
  const CurrentPlayer& player;  // kept by the player records
  GameState state;
  std::array<std::string, 10> Roster{};  // [1..9]: batter names, 33 characters each
  bool anotherGame = false;  // the caller has accepted another game
  int waitingCount = 0;  // messages waiting for the caller
  KeyReader keys;        // the one-key read of every game prompt, and the way out of the run
  // The colour the next game prompt echoes its key in: the caller's runs'
  // colour once the screen has shown them, black at a turn; white after a read.
  int echoColour = 15;
};

// Ends the run through the steps the main flow handed in: a key time-out,
// the day's limit and the run's minutes all leave the door this way.
[[noreturn]] inline void LeaveDoor(const Game& game) { game.keys.LeaveDoor(); }

}  // namespace tovrak
