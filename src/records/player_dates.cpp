/*
 * Formats the run clock's date as mm-dd-yy; the month is its first two characters.
 */
#include "records/player_dates.h"

#include <cstdio>

namespace tovrak {

std::string TodayOnDate(const RunState& run) {
  const platform::WallTime now = run.clock.Now();
  char text[16];
  // Modulo 100 keeps each field at two digits, so a year of 2026 gives 26.
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", now.month % 100, now.day % 100, now.year % 100);
  return text;
}

std::string MonthText(const RunState& run) { return TodayOnDate(run).substr(0, 2); }

}  // namespace tovrak
