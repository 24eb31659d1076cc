// One game from its first inning to its end: the innings, the caller's turns
// and the command keys.
#pragma once

#include "game/game.h"

namespace tovrak {

// How a game ended.
enum class GameEnd {
  kWon,           // the caller led at a turn in the ninth inning or later
  kLost,          // the ninth inning ended without the caller leading, or he quit while leading
  kQuitNotAhead,  // the caller quit while level or behind
};

// Plays the game set up by NewGame; returns how it ended. A key time-out or
// the end of the time allowance leaves the door instead.
GameEnd PlayGame(Game& game);

}  // namespace tovrak
