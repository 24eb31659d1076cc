// The player file is not kept yet, so there is no list of players to show or
// write: both are left out until it is.
#include "tovrak/records/top_players.h"

namespace tovrak {

void ShowTopPlayers(Game&) {}
void WriteTopPlayersBulletins(Game&) {}

}  // namespace tovrak
