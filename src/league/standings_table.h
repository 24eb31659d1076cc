// The league's standings as the screen and the bulletins show them: the
// score to beat and every player's record, best percentage first.
#pragma once

#include <string>
#include <vector>

#include "league/standing_record.h"
#include "platform/clock.h"

namespace tovrak {

struct Standings {
  ScoreToBeat top;
  std::vector<Standing> entries;  // winPct with a leading "0" shown as a blank
};

// Reads TOVRAK.ISC whole and sorts its players descending by percentage
// text (equal texts keep file order). A file not yet made reads as a new one.
// The wait for the file's lock runs on `clock`.
Standings LoadStandings(platform::Clock& clock);

// A number as the score line shows it: decimal, no leading blank, at most
// 16 significant digits, no leading "0" before the point (".5", "-.25").
std::string ScoreText(double value);

}  // namespace tovrak
