#include "app/leave_door.h"

#include "screen/display_text.h"
#include "door/exit_door.h"
#include "door/skip_on_fault.h"
#include "league/standings.h"
#include "records/usage_log.h"
#include "records/player_records.h"
#include "records/top_players.h"

namespace tovrak {

void LeaveDoor(Door& door, const GameOptions& options, RunRecords& records) {
  const bool league = options.interBbsEnabled;
  ClearScreen(door.out, 0);
  LoadPlayerTable(records);
  if (league) {
    SkipOnFault(door.run, "The league file", [&] { SyncInterBbsFile(door.out, door.run, records); });
    ShowStandings(door, options);
    WriteStandingsBulletins(door, options, records.table);
  } else {
    ShowTopPlayers(door, records.table, options.topPlayersMax);
    WriteTopPlayersBulletins(door, options, records.table);
  }
  CloseUsageLog(door.run, options, records);
  ClearScreen(door.out, 0);
  ExitDoor(door, Farewell::kShown);
}

}  // namespace tovrak
