// The league's standings as the screen and the bulletins show them: the
// score to beat and every player's record, best percentage first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/short_text.h"
#include "formats/league/standing_record.h"
#include "platform/clock.h"
#include "platform/files/record_file.h"

namespace tovrak {

// A player of the league as the standings screen shows him, held in place.
struct StandingsEntry {
  ShortText<25> playerName;
  int won = 0;
  int lost = 0;
  ShortText<5> winPct;  // a leading "0" shown as a blank
  ShortText<35> playerBbs;
  ShortText<3> location;
};

struct Standings {
  ScoreToBeat top;
  std::vector<StandingsEntry> entries;
};

// Reads TOVRAK.ISC and sorts its players descending by percentage text
// (equal texts keep file order); keeps the first `most` of them. A file not
// yet made reads as a new one. The wait for the file's lock runs on `clock`.
// Only a sort key per record is held besides the entries kept.
Standings LoadStandings(platform::Clock& clock, size_t most = static_cast<size_t>(-1));

// The score to beat alone (record 1), read as LoadStandings reads it.
ScoreToBeat LoadScoreToBeat(platform::Clock& clock);

// Hands each player record of the standings file (record 2 on) to `visit`
// with its number, the file read a batch of records at a time.
void ForEachStandingRecord(const platform::RecordFile& file,
                           const std::function<void(int64_t number, std::span<const uint8_t> record)>& visit);

// A number as the score line shows it: decimal, no leading blank, at most
// 16 significant digits, no leading "0" before the point (".5", "-.25").
std::string ScoreText(double value);

}  // namespace tovrak
