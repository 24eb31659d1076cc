// The time a caller spends waiting on the sysop, in a chat or a shell: it
// counts towards neither the idle limit nor the time-out of the prompt it
// interrupted. Both clocks start again when it ends.
#pragma once

#include <cstdint>

#include "door/input.h"
#include "door/run_state.h"

namespace tovrak {

class SysopPause {
 public:
  SysopPause(RunState& run, Input& in);
  // Adds the pause to run.sysopPauseSeconds and restarts the idle clock. A
  // pause inside another (a shell from a chat) is part of the outer one.
  ~SysopPause();
  SysopPause(const SysopPause&) = delete;
  SysopPause& operator=(const SysopPause&) = delete;

 private:
  RunState& run_;
  Input& in_;
  int64_t start_;
  bool outermost_;
};

}  // namespace tovrak
