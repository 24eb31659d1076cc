/*
 * Ends the run once the games stop. PlayUntilLeave turns a LeaveRequested into LeaveDoor.
 * LeaveDoor reloads the player table, shows and writes either the league standings or the top
 * players, closes the usage log and exits with the farewell.
 */
#include "app/leave_door.h"

#include "screen/display_text.h"
#include "door/exit_door.h"
#include "door/run_end.h"
#include "door/local_message.h"
#include "league/standings.h"
#include "records/usage_log.h"
#include "records/player_records.h"
#include "records/top_players.h"

namespace tovrak {

void LeaveDoor(Session& session, const GameOptions& options, PlayerFileState& records) {
  const bool league = options.interBbsEnabled;
  ClearScreen(session.out, 0);
  LoadPlayerTable(records);
  if (league) {
    // A fault while syncing the league file is skipped, so the standings, the bulletins and the
    // exit still follow.
    SkipOnFault(session.run, "The league file", [&] { SyncInterBbsFile(session.out, session.run, records); });
    ShowStandings(session, options);
    WriteStandingsBulletins(session, options, records.table);
  } else {
    ShowTopPlayers(session, records.table, options.topPlayersMax);
    WriteTopPlayersBulletins(session, options, records.table);
  }
  CloseUsageLog(session.run, options, records);
  ClearScreen(session.out, 0);
  ExitDoor(session, Farewell::kShown);
}

void PlayUntilLeave(Session& session, const GameOptions& options, PlayerFileState& records,
                    const std::function<void()>& play) {
  try {
    // Only LeaveRequested is caught here. Any other exception, such as RunEnded, passes on without
    // reaching LeaveDoor.
    play();
  } catch (const LeaveRequested&) {
    // Everything the games held is let go on the way here; the way out starts afresh.
  }
  LeaveDoor(session, options, records);
}

}  // namespace tovrak
