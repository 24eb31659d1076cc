#include "testing/scripted_game.h"

#include <memory>

#include "quorvax/time_ops.h"

namespace tovrak::testing {

ScriptedGame::ScriptedGame()
    : serial_([this] { return std::make_unique<ScriptedLine>(script_, sent_); }),
      door_(t.clock(), t.door().console, serial_),
      game_(door_, options, random) {
  door_.info = t.door().info;
  door_.info.dropFileType = 9;  // nothing is written back when the run ends
  door_.doorName = "TOVRAK";
  MarkDoorStart(door_);
  door_.info.minutesGranted = 60;
  door_.info.minutesRemaining = 60;
  options.runMinutes = 60;
  options.runStartMinute = door_.info.doorStartMinute;
  options.idleSeconds = 120;
  for (int batter = 1; batter <= 9; ++batter) {
    game_.Roster[static_cast<size_t>(batter)] = "Batter " + std::to_string(batter);
  }
  uint16_t status = 0;
  serial_.SerialOpen(1, status, 0, 0, 0, 3, 1);
}

}  // namespace tovrak::testing
