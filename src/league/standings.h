// The inter-BBS league's standings file, screen and bulletins.
#pragma once

#include "door/session.h"
#include "formats/config/game_options.h"
#include "formats/records/player_table.h"
#include "records/player_file_state.h"

namespace tovrak {

void SyncInterBbsFile(Output& out, RunState& run, PlayerFileState& records);
void ShowStandings(Session& session, const GameOptions& options);
void WriteStandingsBulletins(Session& session, const GameOptions& options, const PlayerTable& table);

}  // namespace tovrak
