/*
 * Wires the game to the rest of the door through lambdas that capture game and records by
 * reference, so both must outlive the returned actions and finder. The options' interBbsEnabled
 * chooses, in each place, between the league (its file, standings and recipients) and the local
 * player file with its top-players table.
 */
#include "app/game_wiring.h"

#include <optional>

#include "core/league_name.h"
#include "door/run_end.h"
#include "league/league_recipient.h"
#include "league/standings.h"
#include "messages/message_prompts.h"
#include "messages/message_center.h"
#include "records/play_policy.h"
#include "formats/records/player_file.h"
#include "records/player_records.h"
#include "records/top_players.h"

namespace tovrak {

namespace {

void ShowHighScores(Session& session, const GameOptions& options, PlayerFileState& records) {
  if (!options.interBbsEnabled) {
    LoadPlayerTable(records);
    ShowTopPlayers(session, records.table, options.topPlayersMax);
  } else {
    SyncInterBbsFile(session.out, session.run, records);
    ShowStandings(session, options);
  }
}

// The run's minutes left; none left ends the run.
int MinutesLeft(Game& game) {
  const std::optional<int> left = CheckRunTime(game.session, game.options);
  // CheckRunTime gives no value once the run's time is gone. RequestLeave is taken before the
  // value would be read.
  if (!left) RequestLeave();
  return *left;
}

}  // namespace

RecipientFinder ProgramRecipients(Game& game) {
  // In league mode the caller confirms a league recipient. Otherwise a player-file match is named
  // in league form with the local BBS, and no match gives nullopt.
  return [&game](const std::string& toName) -> std::optional<Recipient> {
    if (game.options.interBbsEnabled) return ChooseLeagueRecipient(game.session, game.keys, toName);
    const std::optional<std::string> player = FindInPlayerFile(game.session.run.clock, toName);
    if (!player) return std::nullopt;
    return Recipient{.name = LeagueName(*player), .bbs = LocalBbs(game.session.run)};
  };
}

TurnActions ProgramTurnActions(Game& game, PlayerFileState& records) {
  return {
      .minutesLeft = [&game] { return MinutesLeft(game); },
      .toggleColour = [&game, &records] { ToggleAnsiPreference(game.session.run, game.options, records); },
      .showHighScores = [&game, &records] { ShowHighScores(game.session, game.options, records); },
      .messageCenter =
          [&game] {
            // The message center returns the new waiting count, which is kept for its next visit.
            game.waitingCount =
                RunMessageCenter(game.session, game.keys, game.options, game.waitingCount, ProgramRecipients(game));
          },
  };
}

}  // namespace tovrak
