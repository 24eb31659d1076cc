// The usage log USAGE<node>: an "(ON )" line when the caller comes in and an
// "(OFF)" line with a rule when the caller leaves, by whatever way the run ends.
#pragma once

#include <string>

#include "door/run_state.h"
#include "formats/config/game_options.h"
#include "records/player_file_state.h"

namespace tovrak {

// One line in the usage log ("ON " or "OFF"), when it is kept. The "(OFF)"
// line is written once, and only after an "(ON )" line of this run.
void WriteUsageLog(const RunState& run, const GameOptions& options, PlayerFileState& records, const std::string& state);

// The "(OFF)" line on the orderly way out: a file error is named in
// TOVRAK.LOG, and the way out goes on to the drop file's write-back.
void CloseUsageLog(const RunState& run, const GameOptions& options, PlayerFileState& records);

// Writes the "(ON )" line, and the "(OFF)" line when it goes, unless the run
// wrote that already: a hang-up, the idle limit, the sysop's exit key and a
// fault all unwind through it. A file error on the way out is logged for the
// sysop and never replaces what ended the run.
class UsageLogGuard {
 public:
  UsageLogGuard(const RunState& run, const GameOptions& options, PlayerFileState& records);
  ~UsageLogGuard();
  UsageLogGuard(const UsageLogGuard&) = delete;
  UsageLogGuard& operator=(const UsageLogGuard&) = delete;

 private:
  const RunState& run_;
  const GameOptions& options_;
  PlayerFileState& records_;
};

}  // namespace tovrak
