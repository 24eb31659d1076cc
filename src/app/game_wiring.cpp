#include "app/game_wiring.h"

#include <optional>

#include "core/league_name.h"
#include "league/league_recipient.h"
#include "league/standings.h"
#include "messages/message_prompts.h"
#include "messages/message_center.h"
#include "records/play_policy.h"
#include "records/player_file.h"
#include "records/player_records.h"
#include "records/top_players.h"
#include "app/leave_door.h"

namespace tovrak {

namespace {

void ShowHighScores(Door& door, const GameOptions& options, RunRecords& records) {
  if (!options.interBbsEnabled) {
    LoadPlayerTable(records);
    ShowTopPlayers(door, records.table, options.topPlayersMax);
  } else {
    SyncInterBbsFile(door.out, door.run, records);
    ShowStandings(door, options);
  }
}

// The run's minutes left; none left ends the run.
int MinutesLeft(Game& game) {
  const std::optional<int> left = CheckRunTime(game.door, game.options);
  if (!left) LeaveDoor(game);
  return *left;
}

}  // namespace

void ConnectLeaveDoor(Game& game, RunRecords& records) {
  game.keys.leaveDoor = [&game, &records] { LeaveDoor(game.door, game.options, records); };
}

RecipientFinder ProgramRecipients(Game& game) {
  return [&game](const std::string& toName) -> std::optional<Recipient> {
    if (game.options.interBbsEnabled) return ChooseLeagueRecipient(game.door, game.keys, toName);
    const std::optional<std::string> player = FindInPlayerFile(game.door.run.clock, toName);
    if (!player) return std::nullopt;
    return Recipient{.name = LeagueName(*player), .bbs = LocalBbs(game.door.run)};
  };
}

TurnActions ProgramTurnActions(Game& game, RunRecords& records) {
  return {
      .minutesLeft = [&game] { return MinutesLeft(game); },
      .toggleColour = [&game, &records] { ToggleAnsiPreference(game.door.run, game.options, records); },
      .showHighScores = [&game, &records] { ShowHighScores(game.door, game.options, records); },
      .messageCenter =
          [&game] {
            game.waitingCount =
                RunMessageCenter(game.door, game.keys, game.options, game.waitingCount, ProgramRecipients(game));
          },
  };
}

}  // namespace tovrak
