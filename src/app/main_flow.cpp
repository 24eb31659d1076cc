/*
 * Runs a caller's session in a fixed order. StartSession does the framework start-up and watch
 * node, reads and checks the game's options, seeds the dice and shows the title. RunSession then
 * builds the player records and the game on those options, keeps a usage-log guard alive, checks
 * the blackout, reads the roster and hands the games to PlayUntilLeave. Game holds records.player,
 * so the records are made first.
 */
#include "app/main_flow.h"

#include "platform/environment.h"
#include "door/door_start.h"
#include "door/watch_node.h"
#include "game/game.h"
#include "app/game_cycle.h"
#include "app/game_wiring.h"
#include "app/leave_door.h"
#include "records/blackout.h"
#include "records/usage_log.h"
#include "game/title_screen.h"
#include "door/game_config.h"

#include <utility>
#include <charconv>

namespace tovrak {

namespace {

// TOVRAK_TEST_SEED, for tests only, fixes the dice so that a scripted run
// plays the same game every time; without it every run's dice are its own.
void SeedDice(RandomGenerator& random) {
  const std::string text = platform::Environment("TOVRAK_TEST_SEED");
  unsigned seed = 0;
  const char* end = text.data() + text.size();
  // The seed is used only when the whole value parses as an unsigned number: "42" fixes the dice,
  // while "42x" or an empty value seeds from entropy.
  if (!text.empty() && std::from_chars(text.data(), end, seed).ptr == end) {
    random.SeedExactly(seed);
  } else {
    random.SeedFromEntropy();
  }
}

}  // namespace

void StartSession(Session& session, const CommandLine& commandLine, GameSetup& setup) {
  session.run.doorName = kDoorName;
  session.run.versionText = kVersionText;
  DoorStart(session, commandLine);
  OpenWatchNode(session);
  const bool localRun = session.out.localArgument;
  setup.options =
      CheckGameLines(session.run.info, ReadGameLines(std::move(session.configFile), localRun, commandLine.configPath));
  CheckLeagueBbsName(session.run, setup.options);
  SeedDice(setup.random);
  ShowTitleScreen(session.out, setup.options);
}

void RunSession(Session& session, const CommandLine& commandLine) {
  GameSetup setup;
  StartSession(session, commandLine, setup);
  PlayerFileState records(session.run.clock);
  Game game(session, setup.options, setup.random, records.player);
  const UsageLogGuard usageLog(session.run, setup.options, records);
  CheckBlackout(session, setup.options, records);
  game.Roster = ReadRoster();
  PlayUntilLeave(session, setup.options, records, [&game, &records] { RunGames(game, records); });
}

}  // namespace tovrak
