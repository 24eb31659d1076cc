// Everything one door run of the game works on, passed by reference to the
// game's operations: the framework, the options, the random generator, the
// state of the current game, the roster, the current player's counts and the
// way out of the run the main flow hands in.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "door/door.h"
#include "game/game_state.h"
#include "game/random.h"
#include "door/game_options.h"

namespace tovrak {

struct Game {
  Game(Door& doorRef, const GameOptions& optionsRef, RandomGenerator& randomRef, const CurrentPlayer& playerRef)
      : door(doorRef), options(optionsRef), random(randomRef), player(playerRef) {}

  Door& door;
  const GameOptions& options;
  RandomGenerator& random;
  const CurrentPlayer& player;  // kept by the player records
  GameState state;
  std::array<std::string, 10> Roster{};  // [1..9]: batter names, 33 characters each
  int anotherGame = 0;   // 1 once the caller has accepted another game
  int waitingCount = 0;  // messages waiting for the caller

  // The one-key read of every game prompt.
  int echoColour = 15;   // colour the read echoes its key in
  int readMaxLen = 1;    // most characters a read accepts
  bool keepCase = false; // the next read returns the text as typed
  bool longestKeyWait = false;  // a message has been typed: every read waits the longest time

  // The main flow's end-of-run steps (the players' table, the bulletins, the
  // usage log, ExitDoor): they end the run and never come back.
  std::function<void()> leaveDoor;
};

// Ends the run through the steps the main flow handed in: a key time-out,
// the day's limit and the run's minutes all leave the door this way.
[[noreturn]] void LeaveDoor(const Game& game);

}  // namespace tovrak
