/*
 * Ends a run: shows and writes either the league standings or the local top players, logs the
 * caller off and exits the door.
 */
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
  ClearScreen(door.out, 0);
  // Loaded before either branch, since both the screen and the bulletins read records.table.
  LoadPlayerTable(records);
  if (league) {
    SyncInterBbsFile(door.out, door.run, records);
    ShowStandings(door, game.options);
    WriteStandingsBulletins(door, game.options, records.table);
  } else {
    ShowTopPlayers(door, records.table, game.options.topPlayersMax);
    WriteTopPlayersBulletins(door, game.options, records.table);
  }
  // The OFF line is written before ExitDoor ends the run.
  WriteUsageLog(door.run, game.options, records, "OFF");
  ClearScreen(door.out, 0);
  ExitDoor(door, Farewell::kShown);
}

}  // namespace tovrak
