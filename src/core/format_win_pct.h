// The winning percentage as the records hold it and as screens and lists
// show it.
#pragma once

#include <string>

namespace tovrak {

// The winning percentage of `won` and `lost` games: "0.000" without wins,
// "1.000" without losses, else a blank, a point and three digits.
std::string WinPctText(int won, int lost);
// A percentage as the screens and lists show it: a leading "0" blanked
// (" .000" and " .667" alike).
std::string ShownWinPct(std::string pct);

}  // namespace tovrak
