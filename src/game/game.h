// Everything one door run of the game works on, passed by reference to the
// game's operations: the framework, the options, the random generator, the
// state of the current game, the roster and the current player's counts.
#pragma once

#include <array>
#include <string>

#include "door/door.h"
#include "game/game_state.h"
#include "game/random.h"
#include "game/game_options.h"
#include "records/run_records.h"

namespace tovrak {

// The caller's counts for the run, as the player file gives them.
struct CurrentPlayer {
  int playerRecNo = 0;
  int currentTodayGames = 0;
  int currentWon = 0;
  int currentLost = 0;
  std::string currentPct = "0.000";
};

struct Game {
  Game(Door& doorRef, GameOptions& optionsRef, RandomGenerator& randomRef)
      : door(doorRef), options(optionsRef), random(randomRef), records(doorRef.clock) {}

  Door& door;
  GameOptions& options;
  RandomGenerator& random;
  GameState state;
  std::array<std::string, 10> Roster{};  // [1..9]: batter names, 33 characters each
  CurrentPlayer player;
  RunRecords records;    // the player file's buffer, table and lock
  int anotherGame = 0;   // 1 once the caller has accepted another game
  int waitingCount = 0;  // messages waiting for the caller

  // The one-key read of every game prompt.
  int echoColour = 15;   // colour the read echoes its key in
  int readMaxLen = 1;    // most characters a read accepts
  bool keepCase = false; // the next read returns the text as typed
};

}  // namespace tovrak
