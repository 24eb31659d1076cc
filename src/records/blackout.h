// Blackout periods: up to five times of day (Blackout1..Blackout5) in which
// the door turns callers away.
#pragma once

#include <string>

#include "door/door.h"
#include "door/game_options.h"
#include "records/run_records.h"

namespace tovrak {

// A period as hours * 100 + minutes; one whose start is after its end runs
// across midnight.
struct BlackoutPeriod {
  int start = 0;
  int end = 0;
};

enum class BlackoutSlotKind {
  kEmpty,      // "XXXX/YYYY" in any case, or a blank line
  kPeriod,     // "hhmm/hhmm", 00:00 to 23:59
  kMalformed,  // anything else: treated as empty
};

struct BlackoutSlot {
  BlackoutSlotKind kind = BlackoutSlotKind::kEmpty;
  BlackoutPeriod period;
};

// Reads one configuration slot; blanks around it are ignored.
BlackoutSlot ReadBlackoutSlot(const std::string& text);

// True when the minute `hhmm` (hours * 100 + minutes) lies in the period,
// both ends included.
bool InBlackout(const BlackoutPeriod& period, int hhmm);

// At start-up: a malformed slot is noted once in TOVRAK.LOG and ignored; when
// the time of day lies in a period, the caller is told the door's closed
// times and the run ends (usage-log "OFF", farewell, drop file written back).
void CheckBlackout(Door& door, const GameOptions& options, RunRecords& records);

}  // namespace tovrak
