#include "door/sysop_pause.h"

#include "door/time_ops.h"

namespace tovrak {

SysopPause::SysopPause(Door& door)
    : door_(door), start_(MonotonicSeconds(door)), outermost_(door.sysopPauseDepth == 0) {
  ++door_.sysopPauseDepth;
}

SysopPause::~SysopPause() {
  --door_.sysopPauseDepth;
  if (!outermost_) return;
  const int64_t now = MonotonicSeconds(door_);
  door_.sysopPauseSeconds += now - start_;
  door_.idleClock = now;
}

}  // namespace tovrak
