#include "door/sysop_pause.h"

#include "door/time_ops.h"

namespace tovrak {

SysopPause::SysopPause(Door& door)
    : door_(door), start_(MonotonicSeconds(door)), outermost_(door.run.sysopPauseDepth == 0) {
  ++door_.run.sysopPauseDepth;
}

SysopPause::~SysopPause() {
  --door_.run.sysopPauseDepth;
  if (!outermost_) return;
  const int64_t now = MonotonicSeconds(door_);
  door_.run.sysopPauseSeconds += now - start_;
  door_.in.idleClock = now;
}

}  // namespace tovrak
