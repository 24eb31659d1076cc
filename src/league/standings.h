// The inter-BBS league's standings file, screen and bulletins.
#pragma once

#include "game/game.h"
#include "records/run_records.h"

namespace tovrak {

void SyncInterBbsFile(Game& game, RunRecords& records);
void ShowStandings(Game& game);
void WriteStandingsBulletins(Game& game, RunRecords& records);

}  // namespace tovrak
