// The inter-BBS league's standings file, screen and bulletins.
#pragma once

#include "game/game.h"

namespace tovrak {

void SyncInterBbsFile(Game& game);
void ShowStandings(Game& game);
void WriteStandingsBulletins(Game& game);

}  // namespace tovrak
