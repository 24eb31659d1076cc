/*
 * Gives the turn loop and the way out lambdas that call the program's records, policy and message
 * functions; each holds references to game and records, which must outlive it.
 */
#include "tovrak/game_wiring.h"

#include "league/standings.h"
#include "messages/message_center.h"
#include "records/play_policy.h"
#include "records/player_records.h"
#include "records/top_players.h"
#include "tovrak/leave_door.h"

namespace tovrak {

namespace {

void ShowHighScores(Game& game, RunRecords& records) {
  // League off: the local table's top players, up to topPlayersMax; league on: the synced league
  // file's standings.
  if (!game.options.interBbsEnabled) {
    LoadPlayerTable(records);
    ShowTopPlayers(game.door, records.table, game.options.topPlayersMax);
  } else {
    SyncInterBbsFile(game.door, records);
    ShowStandings(game.door, game.options);
  }
}

}  // namespace

void ConnectLeaveDoor(Game& game, RunRecords& records) {
  game.leaveDoor = [&game, &records] { LeaveDoor(game, records); };
}

TurnActions ProgramTurnActions(Game& game, RunRecords& records) {
  return {
      .minutesLeft = [&game] { return CheckRunTime(game); },
      .toggleColour = [&game, &records] { ToggleAnsiPreference(game, records); },
      .showHighScores = [&game, &records] { ShowHighScores(game, records); },
      .messageCenter = [&game] { RunMessageCenter(game); },
  };
}

}  // namespace tovrak
