// Reading and checking the game's 35 configuration lines at start-up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "door/run_state.h"
#include "door/session.h"
#include "formats/config/game_options.h"
#include "platform/files/text_file.h"

namespace tovrak {

// The game lines G1..G35 as read: reads them from the door's open
// configuration file, or for a local run from the file named on the command
// line (after its framework lines) or the built-in defaults. Too few lines:
// Fault 62. The configuration file, handed over, is closed afterwards.
std::vector<std::string> ReadGameLines(std::unique_ptr<platform::TextLineReader> configFile, bool localRun,
                                       const std::string& localConfigPath);

// Checks the lines and fills the options: the start-up rules for the caller's
// flags, the values' ranges and defaults, the player name and the run's
// minutes (the caller's time values must be computed already).
GameOptions CheckGameLines(CallerInfo& info, const std::vector<std::string>& lines);

// The league needs this BBS's name, configuration line 2: every standing
// record and league message carries it, and the exchange program sends the
// records by it. With InterBbsEnabled on and line 2 empty, the league is off
// for the run and the sysop is told why (TOVRAK.LOG).
void CheckLeagueBbsName(const RunState& run, GameOptions& options);

}  // namespace tovrak
