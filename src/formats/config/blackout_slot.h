// The blackout slots of the configuration (Blackout1..Blackout5): times of
// day in which the door turns callers away, read once at start-up.
#pragma once

#include <string>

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
  std::string text;  // as written: the sysop is told of a malformed slot
};

// Reads one configuration slot; blanks around it are ignored.
BlackoutSlot ReadBlackoutSlot(const std::string& text);

}  // namespace tovrak
