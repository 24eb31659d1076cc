#include "app/main_flow.h"

#include "platform/environment.h"
#include "door/door_start.h"
#include "door/watch_node.h"
#include "game/game.h"
#include "app/game_cycle.h"
#include "app/game_wiring.h"
#include "records/blackout.h"
#include "records/usage_log.h"
#include "game/title_screen.h"
#include "door/game_config.h"
#include "door/league_name_check.h"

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
  if (!text.empty() && std::from_chars(text.data(), end, seed).ptr == end) {
    random.SeedExactly(seed);
  } else {
    random.SeedFromEntropy();
  }
}

}  // namespace

void StartRun(Door& door, const CommandLine& commandLine, GameRun& run) {
  door.run.doorName = kDoorName;
  door.run.versionText = kVersionText;
  DoorStart(door, commandLine);
  OpenWatchNode(door);
  const bool localRun = door.out.localArgument;
  run.options =
      CheckGameLines(door.run.info, ReadGameLines(std::move(door.configFile), localRun, commandLine.configPath));
  CheckLeagueBbsName(door.run, run.options);
  SeedDice(run.random);
  ShowTitleScreen(door.out, run.options);
}

void RunDoor(Door& door, const CommandLine& commandLine) {
  GameRun run;
  StartRun(door, commandLine, run);
  RunRecords records(door.run.clock);
  Game game(door, run.options, run.random, records.player);
  ConnectLeaveDoor(game, records);
  const UsageLogGuard usageLog(door.run, run.options, records);
  CheckBlackout(door, run.options, records);
  game.Roster = ReadRoster();
  RunGames(game, records);
}

}  // namespace tovrak
