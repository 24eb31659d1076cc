#include "door/sysop_help.h"

#include <string>

#include "door/status_line.h"
#include "door/status_rows.h"

namespace tovrak {

namespace {
// The PC character set's four arrows: up, down, right, left.
constexpr char kUp = 24, kDown = 25, kRight = 26, kLeft = 27;

// The keys row: PCBoard drop files also have the next-call flags.
std::string KeysRow(DropFileKind kind) {
  if (IsPcboardKind(kind)) {
    return std::string("ALT-N = NEXT   ALT-X = DOS    ") + kUp + " = Time+   " + kDown + " = Time-   " + kRight +
           " = Level+   " + kLeft + " = Level-";
  }
  return std::string(" ") + kUp + " = Add Time     " + kDown + " = Subtract Time     " + kRight + " = Add Level     " +
         kLeft + " = Subtract Level ";
}

const char* YesNo(bool flag) { return flag ? "Y" : "N"; }

void DrawHelp(Output& out, const CallerInfo& info) {
  const int nodeEnd = OpenStatusRows(out, info.nodeNumber);
  PutCells(out, 24, nodeEnd, KeysRow(info.dropFileKind));
  PutCells(out, 25, 1, "  F3=Print[ ]  F4=Page[ ]  F5=Shell  F7=Alarm[ ]  F8=Dump  F9=Display  F10=Chat");
  PutCells(out, 25, 12, YesNo(info.printerOn));
  PutCells(out, 25, 24, YesNo(info.pageBellOn));
  PutCells(out, 25, 47, YesNo(info.callerAlarmOn));
  CloseStatusRows(out);
}
}  // namespace

void SysopHelp(Door& door) {
  const bool displayOn = door.run.info.localScreenOn;
  if (door.in.helpShown) {
    door.in.helpShown = false;
    if (displayOn) StatusLine(door);
    return;
  }
  door.in.helpShown = true;
  if (displayOn) DrawHelp(door.out, door.run.info);
}

}  // namespace tovrak
