/*
 * Reads one slot as empty, a period of two hhmm times, or malformed, and keeps the text as written
 * in every case.
 */
#include "formats/config/blackout_slot.h"

#include "core/text_util.h"
#include "platform/ascii.h"

namespace tovrak {

namespace {

// hhmm from four digits, or -1 when they are not a time of day.
int TimeOfDay(const std::string& digits) {
  for (char c : digits) {
    if (!platform::IsDigit(c)) return -1;
  }
  const int hhmm = std::stoi(digits);
  // For example, "2400" fails because 24 is not below 24, and "0160" fails because 60 minutes is
  // not below 60.
  return hhmm / 100 < 24 && hhmm % 100 < 60 ? hhmm : -1;
}

}  // namespace

BlackoutSlot ReadBlackoutSlot(const std::string& text) {
  const std::string slot = ToUpper(Trim(text));
  // The placeholder is compared after trimming and upper-casing, so "xxxx/yyyy" is empty too.
  if (slot.empty() || slot == "XXXX/YYYY") return {.text = text};
  // The size check guarantees four characters on each side before the digit check and stoi run.
  if (slot.size() != 9 || slot[4] != '/') return {.kind = BlackoutSlotKind::kMalformed, .text = text};
  const int start = TimeOfDay(slot.substr(0, 4));
  const int end = TimeOfDay(slot.substr(5, 4));
  if (start < 0 || end < 0) return {.kind = BlackoutSlotKind::kMalformed, .text = text};
  return {.kind = BlackoutSlotKind::kPeriod, .period = {start, end}, .text = text};
}

}  // namespace tovrak
