#include "tovrak/main_flow.h"

#include "quorvax/door_start.h"
#include "tovrak/game/game.h"
#include "tovrak/game_cycle.h"
#include "tovrak/records/blackout.h"
#include "tovrak/records/usage_log.h"
#include "tovrak/game/title_screen.h"
#include "tovrak/game_config.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace tovrak {

namespace {

// TOVRAK_TEST_SEED, for tests only, fixes the dice so that a scripted run
// plays the same game every time; without it they follow the clock.
void SeedDice(const Door& door, RandomGenerator& random) {
  const char* text = std::getenv("TOVRAK_TEST_SEED");
  unsigned seed = 0;
  const char* end = text == nullptr ? nullptr : text + std::strlen(text);
  if (text != nullptr && *text != '\0' && std::from_chars(text, end, seed).ptr == end) {
    random.SeedExactly(seed);
  } else {
    random.Seed(door.clock.Now().second);
  }
}

}  // namespace

void StartRun(Door& door, const CommandLine& commandLine, GameRun& run) {
  door.doorName = kDoorName;
  door.versionText = kVersionText;
  DoorStart(door, commandLine);
  run.options = CheckGameLines(door, ReadGameLines(door, commandLine.configPath));
  SeedDice(door, run.random);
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
