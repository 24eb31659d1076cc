#include "door/sysop_keys.h"

#include <cstdint>
#include <limits>

#include "door/dos_shell.h"
#include "door/exit_door.h"
#include "door/status_line.h"
#include "door/sysop_chat.h"
#include "door/sysop_help.h"
#include "door/time_ops.h"

namespace tovrak {

namespace {

constexpr int kTimeStep = 5;
constexpr int kInt16Max = std::numeric_limits<int16_t>::max();
constexpr int kInt16Min = std::numeric_limits<int16_t>::min();

// Up gives the caller five minutes more. Stops where the caller's minutes
// would no longer fit in their 16 bits.
void MoreTime(Door& door) {
  CallerInfo& info = door.run.info;
  const int adjust = info.sysopTimeAdjust - kTimeStep;
  if (adjust >= kInt16Min && info.minutesGranted - adjust <= kInt16Max) info.sysopTimeAdjust = static_cast<int16_t>(adjust);
  StatusLine(door);
}

void LessTime(Door& door) {
  CallerInfo& info = door.run.info;
  const int adjust = info.sysopTimeAdjust + kTimeStep;
  if (adjust <= kInt16Max) info.sysopTimeAdjust = static_cast<int16_t>(adjust);
  StatusLine(door);
}

// The level goes no lower than 0.
void LevelDown(Door& door) {
  if (door.run.info.securityLevel > 0) {
    door.run.info.securityLevel -= 1;
    door.run.levelAdjust -= 1;
  }
  StatusLine(door);
}

void LevelUp(Door& door) {
  if (door.run.info.securityLevel < std::numeric_limits<int32_t>::max()) {
    door.run.info.securityLevel += 1;
    door.run.levelAdjust += 1;
  }
  StatusLine(door);
}

// F3, F4, F7: a yes/no flag changed, and the help shown with its new value.
void ToggleAndShowHelp(Door& door, bool& flag) {
  flag = !flag;
  door.in.helpShown = false;
  SysopHelp(door);
}

// Alt-X and Alt-N: PCBoard's flag for what the BBS does after the call.
void ToggleNext(Door& door, const char* value) {
  CallerInfo& info = door.run.info;
  if (IsPcboardKind(info.dropFileKind)) info.sysopNext = info.sysopNext == value ? " " : value;
  if (info.localScreenOn) StatusLine(door);
}

void Chat(Door& door) {
  if (!door.in.InChat) SysopChat(door);
}

struct KeyAction {
  int code;
  void (*act)(Door&);
};

constexpr KeyAction kKeys[] = {
    {0x4800, MoreTime},
    {0x5000, LessTime},
    {0x4B00, LevelDown},
    {0x4D00, LevelUp},
    {0x4700, SysopHelp},
    {0x3D00, [](Door& d) { ToggleAndShowHelp(d, d.run.info.printerOn); }},
    {0x3E00, [](Door& d) { ToggleAndShowHelp(d, d.run.info.pageBellOn); }},
    {0x3F00, DosShell},
    {0x4100, [](Door& d) { ToggleAndShowHelp(d, d.run.info.callerAlarmOn); }},
    {0x4200, [](Door& d) { ExitDoor(d, Farewell::kShown); }},
    {0x4300, SwitchLocalDisplay},
    {0x4400, Chat},
    {0x2D00, [](Door& d) { ToggleNext(d, "X"); }},
    {0x3100, [](Door& d) { ToggleNext(d, "N"); }},
};

}  // namespace

void SysopKey(Door& door, const std::string& key) {
  KeyCode(door.in, key);
  for (const KeyAction& action : kKeys) {
    if (action.code == door.in.lastKeyCode) {
      action.act(door);
      return;
    }
  }
}

void InstallSysopKeys(Input& in) { in.sysopKeyHandler = SysopKey; }

void SwitchLocalDisplay(Door& door) {
  CallerInfo& info = door.run.info;
  if (info.localScreenOn) {
    info.localScreenOn = false;
    door.out.console.SetDisplayOn(false);
    return;
  }
  info.localScreenOn = true;
  door.out.console.SetDisplayOn(true);
  StatusLine(door);
}

}  // namespace tovrak
