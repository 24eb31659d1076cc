// The caller's counts for the run as the player file gives them: the player
// records keep them, the game screen shows them.
#pragma once

#include <optional>
#include <string>

namespace tovrak {

struct CurrentPlayer {
  int playerRecNo = 0;
  int currentTodayGames = 0;
  int currentWon = 0;
  int currentLost = 0;
  std::string currentPct = "0.000";
  // Today's limit of games once the carry-over has worked it out for the run;
  // until then GamesPerDay.
  std::optional<int> carriedDayLimit;
};

}  // namespace tovrak
