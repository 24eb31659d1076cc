#include "door/output_path.h"

#include "screen/display_text.h"
#include "door/exit_door.h"

namespace tovrak {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}

void WriteLocal(Door& door, std::string_view bytes) { door.console.Write(bytes); }

void WriteRemote(Door& door, std::string_view bytes) {
  if (door.HasCaller()) door.serial.SerialWriteString(bytes);
}

void NewLines(Door& door, int count) {
  if (count < 1) return;
  for (int i = 0; i < count; ++i) {
    WriteRemote(door, kLineEnd);
    WriteLocal(door, kLineEnd);
    door.CurRow += 1;
    if (door.CurRow > 23) {
      // The caller's screen scrolls one line more than ours, leaving the
      // cursor on an empty last line.
      WriteRemote(door, kLineEnd);
      door.CurRow = 23;
    }
  }
  door.CurCol = 1;
}

void CarrierLost(Door& door) {
  // No more output may go to a line that is gone.
  door.carrierGone = true;
  if (door.info.localScreenOn) {
    ClearScreen(door, 0);
    door.console.Screen().SetAttr(0x0C);
    door.console.Screen().MoveCursor(10, 20);
    WriteLocal(door, "Carrier lost ...");
    door.console.Screen().SetAttr(0x0B);
    WriteLocal(door, " Loading " + door.info.bbsName + std::string(kLineEnd));
  }
  ExitDoor(door, "N");
}

void InstallCarrierWatch(Door& door) {
  door.serial.SetCarrierLossHandler([&door] { CarrierLost(door); });
  door.serial.EnableCarrierEvent(true);
}

}  // namespace tovrak
