// The program's spine: start-up, the title screen and the run.
#pragma once

#include "door/command_line.h"
#include "door/door.h"
#include "game/random.h"
#include "door/game_options.h"
#include "records/player_record.h"  // kPlayerFileName

namespace tovrak {

inline constexpr const char* kGameTitle = "Zorvik Slambo";
inline constexpr const char* kInterBbsFileName = "TOVRAK.ISC";

// What the game keeps for the whole run beside the framework's Door.
struct GameRun {
  GameOptions options;
  RandomGenerator random;
};

// Runs the door from start-up to its end. Never returns: the run ends in
// ExitDoor or ShowError (DoorExit).
[[noreturn]] void RunDoor(Door& door, const CommandLine& commandLine);

// Start-up: the framework, the game's options, the random seed and the title screen.
void StartRun(Door& door, const CommandLine& commandLine, GameRun& run);

}  // namespace tovrak
