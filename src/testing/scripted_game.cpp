/*
 * Builds a game whose caller line reads keys from the typed script and records what it sends,
 * shows on the test door's console, and reaches turn actions, recipients and the way out through
 * the program's own wiring.
 */
#include "testing/scripted_game.h"

#include <memory>

#include "testing/input_door.h"
#include "testing/memory_line.h"
#include "app/game_wiring.h"
#include "app/leave_door.h"

namespace tovrak::testing {

// Members start in declaration order: t comes before records, so t.clock() is ready, and script_,
// sent_ and hangUpAt_ exist before serial_ makes its line.
ScriptedGame::ScriptedGame(platform::Clock* clock)
    : records(clock != nullptr ? *clock : t.clock()),
      serial_([this] { return std::make_unique<MemoryLine>(script_, sent_, MemoryLine::Purge::kKeepsKeys, hangUpAt_); }),
      session_(records.clock, t.session().out.console, serial_),
      game_(session_, options, random, records.player) {
  session_.run.info = t.session().run.info;
  session_.run.doorName = "TOVRAK";
  PrepareForInput(session_.run);
  options.runMinutes = 60;
  options.idleSeconds = 120;
  for (int batter = 1; batter <= 9; ++batter) {
    game_.Roster[static_cast<size_t>(batter)] = "Batter " + std::to_string(batter);
  }
  // The line is opened last, after the session holds the caller's info.
  serial_.SerialOpen();
}

TurnActions ScriptedGame::Actions() { return ProgramTurnActions(game_, records); }

RecipientFinder ScriptedGame::Recipients() { return ProgramRecipients(game_); }

void ScriptedGame::UntilLeave(const std::function<void()>& play) { PlayUntilLeave(session_, options, records, play); }

}  // namespace tovrak::testing
