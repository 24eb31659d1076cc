// The program's spine: start-up, the title screen and the run.
#pragma once

#include "command/command_line.h"
#include "door/session.h"
#include "formats/config/game_options.h"
#include "formats/records/player_record.h"  // kPlayerFileName
#include "game/random.h"

namespace tovrak {

inline constexpr const char* kGameTitle = "Zorvik Slambo";
inline constexpr const char* kInterBbsFileName = "TOVRAK.ISC";

// What start-up sets for the game beside the session: its options and its dice.
struct GameSetup {
  GameOptions options;
  RandomGenerator random;
};

// Runs the caller's session from start-up to its end. Never returns: the run ends in
// ExitDoor or ShowError (RunEnded).
[[noreturn]] void RunSession(Session& session, const CommandLine& commandLine);

// Start-up: the framework, the game's options, the random seed and the title screen.
void StartSession(Session& session, const CommandLine& commandLine, GameSetup& setup);

}  // namespace tovrak
