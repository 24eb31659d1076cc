/*
 * Reads the standings file under its lock into the score to beat and the player entries, sorts
 * them best percentage first, and formats scores for the score line.
 */
#include "league/standings_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/dos_files.h"
#include "platform/lock_file.h"
#include "platform/record_file.h"

namespace tovrak {

namespace {

Standings Decode(const platform::RecordFile& file) {
  Standings standings;
  standings.top = DecodeScoreToBeat(file.Read(1));
  for (int64_t number = 2; number <= file.RecordCount(); ++number) {
    Standing standing = DecodeStanding(file.Read(number));
    // Turns "0.500" into " .500", so it sorts equal to, and shows like, a percentage written
    // without the zero.
    if (standing.winPct.rfind('0', 0) == 0) standing.winPct[0] = ' ';
    standings.entries.push_back(std::move(standing));
  }
  return standings;
}

}  // namespace

Standings LoadStandings(platform::Clock& clock) {
  platform::LockFile lock(kStandingsFileName, clock, kPlaceStandings);
  const platform::LockFile::Hold hold = lock.Lock();
  Standings standings;
  // A missing or empty file leaves this placeholder and no entries; the file is opened only when
  // found, and read-only, so none is made.
  standings.top = DecodeScoreToBeat(NewScoreToBeatRecord());
  if (const auto path = platform::FindDosFile(kStandingsFileName)) {
    const platform::RecordFile file(*path, kStandingRecordLength,
                                    {.open = platform::RecordOpen::kReadOnly, .place = kPlaceStandings});
    if (file.RecordCount() > 0) standings = Decode(file);
  }
  std::stable_sort(standings.entries.begin(), standings.entries.end(),
                   [](const Standing& a, const Standing& b) { return a.winPct > b.winPct; });
  return standings;
}

std::string ScoreText(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.16G", value);
  std::string text = buffer;
  // A value of 1.5E+20 prints as "1.5D+20".
  if (const size_t e = text.find('E'); e != std::string::npos) text[e] = 'D';
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

}  // namespace tovrak
