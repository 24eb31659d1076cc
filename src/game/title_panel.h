// The values of the title panel at the top right of the game screen: the
// game number of the day, the minutes left and the won/lost tally.
#pragma once

#include "game/game.h"

namespace tovrak {

void ShowGameNo(Game& game);
void ShowMinutesLeft(Game& game, int minutes);
// Won, lost and the percentage; a percentage of "0.000" shows as " .000".
void ShowWonLost(Game& game);

}  // namespace tovrak
