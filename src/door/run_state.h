// The run of the door for one caller: who is calling, the clock, when the run
// started, the sysop's changes to it and the time spent waiting on the sysop.
// Everything that counts the run's minutes and limits reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/caller_info.h"
#include "door/run_clock.h"
#include "platform/clock.h"

namespace tovrak {

struct RunState {
  explicit RunState(platform::Clock& clockRef) : time(clockRef, info), clock(clockRef) {}
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  CallerInfo info;
  // The command line, upper-cased, for the tests the door makes on it.
  std::string commandText;
  // When the run started, and the minutes used and left.
  RunClock time;
  // Shown on the sysop's status line.
  std::string doorName;
  std::string versionText;
  // The sysop's net change of securityLevel in this run (the level keys),
  // shown on the status line beside the level.
  int32_t levelAdjust = 0;
  // Standard error when it is a place of its own for the sysop's diagnostics
  // (neither the caller's line nor the console); none otherwise.
  std::optional<int> diagnosticFd;
  // Seconds the caller has spent waiting on the sysop's chats and shells this
  // run, which no prompt's time-out counts; and how deep such waits nest now.
  int64_t sysopPauseSeconds = 0;
  int sysopPauseDepth = 0;

  platform::Clock& clock;
};

}  // namespace tovrak
