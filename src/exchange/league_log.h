// The exchange program's log: dated lines in "league.log" of its work folder,
// and the same line on standard error.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "exchange/busy_flag.h"

namespace tovrak::exchange {

void LeagueLog(const std::filesystem::path& workDir, std::string_view line);

// A step that could not be done now (a packet that could not be read, no
// memory): what it needs stays where it is, and the run ends with
// kExitTryLater.
struct TryLater : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The busy flags' wait, with the stale flags it removes logged.
BusyWait LoggedBusyWait(const std::filesystem::path& workDir);

// Runs one command of the program and returns its exit status; an error it
// throws is logged after `failed` ("export failed: ", say) and gives 1, or
// kExitTryLater when the mailer held a node busy, memory ran out or the step
// asked to be tried later (TryLater).
int RunLogged(const std::filesystem::path& workDir, std::string_view failed, const std::function<int()>& command);

}  // namespace tovrak::exchange
