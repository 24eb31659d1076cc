// The monthly close: the first door run of a new month writes the old
// month's best player into the Hall of Fame and empties the player file, so
// every player starts the month with a fresh record.
#pragma once

#include <string>

#include "door/session.h"
#include "formats/config/game_options.h"
#include "records/player_file_state.h"

namespace tovrak {

// True when record 1 (`first`, read under the player file's lock) is a sound
// record of another month than today's and the close is due: MonthlyReset is not "N"
// and this is the run's first game. Only the month is compared, not the year.
bool MonthlyCheck(const RunState& run, const GameOptions& options, bool firstGame, const PlayerRecord& first);

// The close, under the player file's lock: the notice, the Hall of Fame line
// (CloseMonth) and the player file emptied.
void PerformMonthlyMaintenance(Session& session, const GameOptions& options, PlayerFileState& records);

// The Hall of Fame line for the month's best player, when anyone won a game.
void CloseMonth(const RunState& run, const GameOptions& options, PlayerFileState& records);

// "mm/yy" for a record made in `createdMonth`: the year is this year's, or in
// January the last year's.
std::string MonthLabel(const std::string& createdMonth, const platform::WallTime& now);

}  // namespace tovrak
