#include "tovrak/main_flow.h"

#include "quorvax/door_start.h"
#include "tovrak/game/game.h"
#include "tovrak/game_cycle.h"
#include "tovrak/records/blackout.h"
#include "tovrak/records/usage_log.h"
#include "tovrak/game/title_screen.h"
#include "tovrak/game_config.h"

namespace tovrak {

void StartRun(Door& door, const CommandLine& commandLine, GameRun& run) {
  door.doorName = kDoorName;
  door.versionText = kVersionText;
  DoorStart(door, commandLine);
  run.options = CheckGameLines(door, ReadGameLines(door, commandLine.configPath));
  run.random.Seed(door.clock.Now().second);
  ShowTitleScreen(door, run.options);
}

void RunDoor(Door& door, const CommandLine& commandLine) {
  GameRun run;
  StartRun(door, commandLine, run);
  Game game(door, run.options, run.random);
  const UsageLogGuard usageLog(game);
  CheckBlackout(game);
  ReadRoster(game);
  RunGames(game);
}

}  // namespace tovrak
