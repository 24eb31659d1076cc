// The framework's start-up: the command line, the configuration's framework
// lines, the drop file, the status line and the caller's line.
#pragma once

#include <optional>
#include <string>

#include "command/command_line.h"
#include "door/run_state.h"
#include "door/session.h"

namespace tovrak {

// Fills the caller record and opens the caller's line. Unless the run is
// local, the configuration file stays open in session.configFile with G1 next.
void DoorStart(Session& session, const CommandLine& commandLine);

// Configuration line 1 with its placeholders (%PCBDRIVE%, %PCBDIR%,
// %PCBNODE%, %WCNODEID%, in any case) replaced, each at its first occurrence,
// by the environment variable of that name; the two node placeholders by
// `node` instead when the command line names one.
std::string SubstitutePlaceholders(const std::string& line, std::optional<int> node = std::nullopt);

// The caller record of a local run: the sysop at the console, no drop file,
// no caller line.
void SetLocalCaller(RunState& run);

}  // namespace tovrak
