// One game from its first inning to its end: the innings, the caller's turns
// and the command keys.
#pragma once

#include <functional>

#include "game/game.h"

namespace tovrak {

// How a game ended.
enum class GameEnd {
  kWon,           // the caller led at a turn in the ninth inning or later
  kLost,          // the ninth inning ended without the caller leading, or he quit while leading
  kQuitNotAhead,  // the caller quit while level or behind
};

// What the turn loop leaves to the program around the game: the run's clock
// and the command keys that work on the player file, the league and the
// message center. The loop redraws the game after each key's action.
struct TurnActions {
  std::function<int()> minutesLeft;      // once a turn: the run's minutes left; none left ends the run
  std::function<void()> toggleColour;    // "*": the caller's ANSI choice, kept in his record
  std::function<void()> showHighScores;  // ".": the top players, or the league's standings
  std::function<void()> messageCenter;   // "M", when the message center is on
};

// Plays the game set up by NewGame; returns how it ended. A key time-out or
// the end of the time allowance leaves the door instead.
GameEnd PlayGame(Game& game, const TurnActions& actions);

}  // namespace tovrak
