#include "tovrak/leave_door.h"

#include "screen/display_text.h"
#include "door/exit_door.h"
#include "league/standings.h"
#include "records/usage_log.h"
#include "records/player_records.h"
#include "records/top_players.h"

namespace tovrak {

void LeaveDoor(Game& game, RunRecords& records) {
  Door& door = game.door;
  const bool league = game.options.interBbsEnabled;
  ClearScreen(door, 0);
  LoadPlayerTable(records);
  if (league) SyncInterBbsFile(game, records);
  ShowTopPlayers(game, records);
  if (league) {
    WriteStandingsBulletins(game, records);
  } else {
    WriteTopPlayersBulletins(game, records);
  }
  WriteUsageLog(game, records, "OFF");
  ClearScreen(door, 0);
  ExitDoor(door, "Y");
}

}  // namespace tovrak
