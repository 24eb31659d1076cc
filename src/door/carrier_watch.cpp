/*
 * Ends a run whose caller has hung up. It sets the carrier flag so no further output goes to the
 * line. If the local screen is on, it shows the message there. Then ExitDoor ends the run without
 * farewell lines.
 */
#include "door/carrier_watch.h"

#include <string>

#include "screen/display_text.h"
#include "door/exit_door.h"

namespace tovrak {

void CarrierLost(Session& session) {
  // No more output may go to a line that is gone.
  session.out.carrierGone = true;
  if (session.run.info.localScreenOn) {
    ClearScreen(session.out, 0);
    session.out.console.Screen().SetAttr(0x0C);
    session.out.console.Screen().MoveCursor(10, 20);
    WriteLocal(session.out, "Carrier lost ...");
    session.out.console.Screen().SetAttr(0x0B);
    WriteLocal(session.out, " Loading " + session.run.info.bbsName + "\r\n");
  }
  ExitDoor(session, Farewell::kSkipped);
}

void InstallCarrierWatch(Session& session) { session.in.line.EnableCarrierEvent(true); }

}  // namespace tovrak
