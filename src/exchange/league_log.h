// The exchange program's log: dated lines in "league.log" of its work folder,
// and the same line on standard error.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "exchange/busy_flag.h"
#include "exchange/try_later.h"

namespace tovrak::exchange {

void LeagueLog(const std::filesystem::path& workDir, std::string_view line);


// The busy flags' wait, with the stale flags it removes logged.
BusyWait LoggedBusyWait(const std::filesystem::path& workDir);

// Runs one command of the program and returns its exit status; an error it
// throws is logged after `failed` ("export failed: ", say) and gives 1, or
// kExitTryLater when the mailer held a node busy, memory ran out or the step
// asked to be tried later (TryLater).
int RunLogged(const std::filesystem::path& workDir, std::string_view failed, const std::function<int()>& command);

}  // namespace tovrak::exchange
