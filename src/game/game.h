// Everything one door run of the game works on, passed by reference to the
// game's operations: the framework, the options, the random generator, the
// state of the current game, the roster, the current player's counts and the
// way out of the run the main flow hands in.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "door/door.h"
#include "game/game_state.h"
#include "game/random.h"
#include "door/game_options.h"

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
  Game(Door& doorRef, const GameOptions& optionsRef, RandomGenerator& randomRef)
      : door(doorRef), options(optionsRef), random(randomRef) {}

  Door& door;
  const GameOptions& options;
  RandomGenerator& random;
  GameState state;
  std::array<std::string, 10> Roster{};  // [1..9]: batter names, 33 characters each
  CurrentPlayer player;
  int anotherGame = 0;   // 1 once the caller has accepted another game
  int waitingCount = 0;  // messages waiting for the caller
  // Today's limit of games once the carry-over has worked it out for the run;
  // until then GamesPerDay.
  std::optional<int> carriedDayLimit;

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

// The games the caller may play today, and the number as the screens show it.
inline int DayLimit(const Game& game) { return game.carriedDayLimit.value_or(game.options.maxGamesPerDay); }
inline std::string DayLimitText(const Game& game) {
  return game.carriedDayLimit ? std::to_string(*game.carriedDayLimit) : game.options.maxGamesText;
}

}  // namespace tovrak
