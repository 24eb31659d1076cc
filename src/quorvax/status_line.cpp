#include "quorvax/status_line.h"

#include "quorvax/time_ops.h"

namespace tovrak {

namespace {
// The time values: measured on the monotonic clock from the start of the run,
// so they stay right across midnight.
void ComputeMinutes(Door& door) {
  CallerInfo& info = door.info;
  info.nowMinute = static_cast<int16_t>(CurrentRunMinute(door));
  info.minutesUsed = static_cast<int16_t>(info.nowMinute - info.doorStartMinute);
  int onCall = info.nowMinute - info.callTimeMinute;
  while (onCall < 0) onCall += 1440;
  info.minutesOnCall = static_cast<int16_t>(onCall);
  const int remaining = info.minutesGranted - info.sysopTimeAdjust - info.minutesUsed;
  info.minutesRemaining = static_cast<int16_t>(remaining < 1 ? 0 : remaining);
}
}  // namespace

void StatusLine(Door& door) {
  ComputeMinutes(door);
  // The two status rows are drawn by the sysop console, which is not built yet.
}

}  // namespace tovrak
