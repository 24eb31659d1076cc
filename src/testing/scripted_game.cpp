#include "testing/scripted_game.h"

#include <memory>

#include "testing/input_door.h"
#include "testing/memory_line.h"
#include "app/game_wiring.h"

namespace tovrak::testing {

ScriptedGame::ScriptedGame(platform::Clock* clock)
    : records(clock != nullptr ? *clock : t.clock()),
      serial_([this] { return std::make_unique<MemoryLine>(script_, sent_, MemoryLine::Purge::kKeepsKeys, hangUpAt_); }),
      door_(records.clock, t.door().out.console, serial_),
      game_(door_, options, random, records.player) {
  door_.run.info = t.door().run.info;
  door_.run.doorName = "TOVRAK";
  PrepareForInput(door_.run);
  ConnectLeaveDoor(game_, records);
  options.runMinutes = 60;
  options.idleSeconds = 120;
  for (int batter = 1; batter <= 9; ++batter) {
    game_.Roster[static_cast<size_t>(batter)] = "Batter " + std::to_string(batter);
  }
  serial_.SerialOpen();
}

TurnActions ScriptedGame::Actions() { return ProgramTurnActions(game_, records); }

RecipientFinder ScriptedGame::Recipients() { return ProgramRecipients(game_); }

}  // namespace tovrak::testing
