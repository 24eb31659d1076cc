// The run behind an output path tested on its own: it counts the clears and
// ends on the caller's going as a run would, by throwing.
#pragma once

#include <functional>
#include <stdexcept>

#include "screen/run_events.h"

namespace tovrak::testing {

struct RunEventsSpy final : RunEvents {
  void ScreenCleared() override {
    ++cleared;
    if (onClear) onClear();
  }
  [[noreturn]] void CallerGone() override { throw std::runtime_error("the caller is gone"); }

  int cleared = 0;
  std::function<void()> onClear;  // runs at each clear, to look at the screen then
};

}  // namespace tovrak::testing
