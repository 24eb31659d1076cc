/*
 * Scoped guard for a sysop pause: construction notes the start and raises the pause depth, and
 * only the outermost guard's destruction adds the elapsed seconds and restarts the idle clock.
 */
#include "door/sysop_pause.h"

#include "door/time_ops.h"

namespace tovrak {

SysopPause::SysopPause(RunState& run, Input& in)
    : run_(run), in_(in), start_(run.time.MonotonicSeconds()), outermost_(run.sysopPauseDepth == 0) {
  ++run_.sysopPauseDepth;
}

SysopPause::~SysopPause() {
  --run_.sysopPauseDepth;
  if (!outermost_) return;
  const int64_t now = run_.time.MonotonicSeconds();
  run_.sysopPauseSeconds += now - start_;
  in_.idleClock = now;
}

}  // namespace tovrak
