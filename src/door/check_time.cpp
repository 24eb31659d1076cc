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

void CheckTime(Session& session) {
  const int64_t now = session.run.time.MonotonicSeconds();
  if (session.in.idleClock < 1) session.in.idleClock = now;
  const int64_t idle = now - session.in.idleClock;
  // A chat is the sysop's doing: the caller is not idle while it runs.
  if (idle > kIdleLimitSeconds && !session.in.InChat) {
    NewLines(session.out, 2);
    DisplayText(session.out, IdleMessage(kIdleLimitSeconds), {.fg = 12, .bell = true, .newLine = true, .centre = true});
    Delay(session, 3);
    ExitDoor(session, Farewell::kShown);
  }
  if (session.run.time.MinutesLeft() < 2) {
    NewLines(session.out, 1);
    DisplayText(session.out, "Sorry, but your time has expired!", {.fg = 12, .bell = true, .newLine = true, .centre = true});
    ExitDoor(session, Farewell::kShown);
  }
  session.out.console.Screen().MoveCursor(session.out.CurRow, session.out.CurCol);
  session.out.console.Refresh();
  if (InLineCheckWindow(idle) && session.out.HasCaller() && session.out.line.SerialCarrierLost()) CarrierLost(session);
}

}  // namespace tovrak
