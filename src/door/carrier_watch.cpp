#include "door/carrier_watch.h"

#include <string>

#include "screen/display_text.h"
#include "door/exit_door.h"

namespace tovrak {

void CarrierLost(Door& door) {
  // No more output may go to a line that is gone.
  door.out.carrierGone = true;
  if (door.run.info.localScreenOn) {
    ClearScreen(door.out, 0);
    door.out.console.Screen().SetAttr(0x0C);
    door.out.console.Screen().MoveCursor(10, 20);
    WriteLocal(door.out, "Carrier lost ...");
    door.out.console.Screen().SetAttr(0x0B);
    WriteLocal(door.out, " Loading " + door.run.info.bbsName + "\r\n");
  }
  ExitDoor(door, Farewell::kSkipped);
}

void InstallCarrierWatch(Door& door) {
  door.in.line.SetCarrierLossHandler([&door] { CarrierLost(door); });
  door.in.line.EnableCarrierEvent(true);
}

}  // namespace tovrak
