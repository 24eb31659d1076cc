#include "tovrak/leave_door.h"

#include "screen/display_text.h"
#include "door/exit_door.h"
#include "league/standings.h"
#include "records/usage_log.h"
#include "records/player_records.h"
#include "records/top_players.h"

namespace tovrak {

void LeaveDoor(Game& game) {
  Door& door = game.door;
  const bool league = game.options.interBbsEnabled;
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
