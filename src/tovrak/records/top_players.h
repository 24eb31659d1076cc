// The top-players screen and bulletins.
#pragma once

#include "tovrak/game/game.h"

namespace tovrak {

void ShowTopPlayers(Game& game);
void WriteTopPlayersBulletins(Game& game);

}  // namespace tovrak
