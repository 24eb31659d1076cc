#include <string>

#include "screen/display_text.h"
#include "door/exit_door.h"
#include "door/input_line.h"
#include "door/carrier_watch.h"
#include "door/time_ops.h"

namespace tovrak {

namespace {

// Seconds without a key before the run ends.
constexpr int kIdleLimitSeconds = 300;

// "Keyboard timeout after 5.0 minutes . . .": whole minutes, then the
// leftover seconds as hundredths of a minute.
std::string IdleMessage(int limitSeconds) {
  return "Keyboard timeout after " + std::to_string(limitSeconds / 60) + "." +
         std::to_string(limitSeconds % 60 * 100 / 60) + " minutes . . .";
}

// Idle spans in which the caller's line is looked at once more.
bool InLineCheckWindow(int64_t idle) { return (idle >= 50 && idle <= 55) || (idle >= 110 && idle <= 115); }

}  // namespace

void CheckTime(Door& door) {
  const int64_t now = door.run.time.MonotonicSeconds();
  if (door.in.idleClock < 1) door.in.idleClock = now;
  const int64_t idle = now - door.in.idleClock;
  // A chat is the sysop's doing: the caller is not idle while it runs.
  if (idle > kIdleLimitSeconds && !door.in.InChat) {
    NewLines(door.out, 2);
    DisplayText(door.out, IdleMessage(kIdleLimitSeconds), {.fg = 12, .bell = true, .newLine = true, .centre = true});
    Delay(door, 3);
    ExitDoor(door, Farewell::kShown);
  }
  if (door.run.time.MinutesLeft() < 2) {
    NewLines(door.out, 1);
    DisplayText(door.out, "Sorry, but your time has expired!", {.fg = 12, .bell = true, .newLine = true, .centre = true});
    ExitDoor(door, Farewell::kShown);
  }
  door.out.console.Screen().MoveCursor(door.out.CurRow, door.out.CurCol);
  door.out.console.Refresh();
  if (InLineCheckWindow(idle) && door.out.HasCaller() && door.out.line.SerialCarrierLost()) CarrierLost(door);
}

}  // namespace tovrak
