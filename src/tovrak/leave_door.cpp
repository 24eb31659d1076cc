#include "tovrak/leave_door.h"

#include "display/display_text.h"
#include "quorvax/exit_door.h"
#include "tovrak/interbbs/standings.h"
#include "tovrak/records/usage_log.h"
#include "tovrak/records/player_records.h"
#include "tovrak/records/top_players.h"

namespace tovrak {

void LeaveDoor(Game& game) {
  Door& door = game.door;
  const bool league = game.options.interBbsEnabled != 0;
  ClearScreen(door, 0);
  LoadPlayerTable(game);
  if (league) SyncInterBbsFile(game);
  ShowTopPlayers(game);
  if (league) {
    WriteStandingsBulletins(game);
  } else {
    WriteTopPlayersBulletins(game);
  }
  WriteUsageLog(game, "OFF");
  ClearScreen(door, 0);
  ExitDoor(door, "Y");
}

}  // namespace tovrak
