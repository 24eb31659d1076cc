// The inter-BBS league's standings file, screen and bulletins.
#pragma once

#include "door/door.h"
#include "door/game_options.h"
#include "records/player_table.h"
#include "records/run_records.h"

namespace tovrak {

void SyncInterBbsFile(Output& out, Run& run, RunRecords& records);
void ShowStandings(Door& door, const GameOptions& options);
void WriteStandingsBulletins(Door& door, const GameOptions& options, const PlayerTable& table);

}  // namespace tovrak
