#include "tovrak/main_flow.h"

#include "display/display_text.h"
#include "quorvax/door_start.h"
#include "quorvax/exit_door.h"
#include "quorvax/time_ops.h"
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
  // The games themselves come next; until then the caller sees the title
  // for a moment and the run ends in order.
  Delay(door, 3);
  ClearScreen(door, 0);
  ExitDoor(door, "Y");
}

}  // namespace tovrak
