// How many games a caller may play and for how long.
#pragma once

#include <optional>
#include <string>

#include "door/session.h"
#include "formats/config/game_options.h"
#include "records/player_file_state.h"

namespace tovrak {

// Counts the game about to start in the caller's record (read afresh under
// the player file's lock) and admits the caller; false when today's games are
// used up (the caller is then shown the limit screen and the run ends). A
// caller whose record went with a month's close gets a new one.
bool AdmitPlayer(RunState& run, const GameOptions& options, PlayerFileState& records);

// Once per run, when carry-over is on: today's allowance grows by the games
// not played on earlier days of the month (`record` holds the month's and
// today's counts), up to CarryOverDays days' worth.
void ApplyCarryOver(const RunState& run, const GameOptions& options, PlayerFileState& records, const PlayerRecord& record);

// The screen for a caller who has played all of today's games, until ENTER;
// the run ends after it.
void ShowGameLimitReached(Session& session, const GameOptions& options, const CurrentPlayer& player);

// The minutes left of the run's allowance (99 at most); none when they are
// used up, after the time-expired screen: the run ends then.
std::optional<int> CheckRunTime(Session& session, const GameOptions& options);

}  // namespace tovrak
