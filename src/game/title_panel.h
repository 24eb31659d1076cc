// The values of the title panel at the top right of the game screen: the
// game number of the day, the minutes left and the won/lost tally.
#pragma once

#include "core/current_player.h"
#include "screen/output.h"

namespace tovrak {

void ShowGameNo(Output& out, const CurrentPlayer& player);
void ShowMinutesLeft(Output& out, int minutes);
// Won, lost and the percentage; a percentage of "0.000" shows as " .000".
void ShowWonLost(Output& out, const CurrentPlayer& player);

}  // namespace tovrak
