/*
 * Holds the table of the sysop's keys and acts on a key. SysopKey turns the key into
 * session.in.lastKeyCode with KeyCode and finds the first row with that code. It then either flips
 * the row's CallerInfo flag and shows the help, or calls the row's action; a key with no row does
 * nothing. The key help reads the same table through SysopKeyTable, so the row order is the help's
 * order. The time, level and next-call actions redraw the status line after their change.
 */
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
void MoreTime(Session& session) {
  CallerInfo& info = session.run.info;
  // Remaining time is granted minus used minus the adjustment, so more time lowers the adjustment.
  // With 32760 granted, the first Up gives 32765. The second would give 32770, which is over the
  // 16-bit maximum, so nothing changes.
  const int adjust = info.sysopTimeAdjust - kTimeStep;
  if (adjust >= kInt16Min && info.minutesGranted - adjust <= kInt16Max) info.sysopTimeAdjust = static_cast<int16_t>(adjust);
  StatusLine(session);
}

void LessTime(Session& session) {
  CallerInfo& info = session.run.info;
  const int adjust = info.sysopTimeAdjust + kTimeStep;
  // Down adds five minutes to the adjustment unless that would pass the 16-bit maximum.
  if (adjust <= kInt16Max) info.sysopTimeAdjust = static_cast<int16_t>(adjust);
  StatusLine(session);
}

// The level goes no lower than 0.
void LevelDown(Session& session) {
  if (session.run.info.securityLevel > 0) {
    session.run.info.securityLevel -= 1;
    // levelAdjust is the net change shown as "Sec(...)". It moves only when the level itself
    // moves.
    session.run.levelAdjust -= 1;
  }
  StatusLine(session);
}

void LevelUp(Session& session) {
  if (session.run.info.securityLevel < std::numeric_limits<int32_t>::max()) {
    session.run.info.securityLevel += 1;
    session.run.levelAdjust += 1;
  }
  StatusLine(session);
}

// F3, F4, F7: a yes/no flag changed, and the help shown with its new value.
void ToggleAndShowHelp(Session& session, bool& flag) {
  flag = !flag;
  // Clearing helpShown first makes SysopHelp take its drawing branch, so the help appears, or
  // stays, with the new value instead of being toggled away.
  session.in.helpShown = false;
  SysopHelp(session);
}

// Alt-X and Alt-N: PCBoard's flag for what the BBS does after the call.
void ToggleNext(Session& session, const char* value) {
  CallerInfo& info = session.run.info;
  // Pressing the same key again clears the flag to a blank, and the other key replaces it with its
  // own letter. Other drop files keep the flag as it is, but the status line is still redrawn.
  if (IsPcboardKind(info.dropFileKind)) info.sysopNext = info.sysopNext == value ? " " : value;
  if (info.localScreenOn) StatusLine(session);
}

void Chat(Session& session) {
  // The InChat check keeps F10 from starting a second chat inside a running one.
  if (!session.in.InChat) SysopChat(session);
}

void Dump(Session& session) { ExitDoor(session, Farewell::kShown); }
void NextCallExit(Session& session) { ToggleNext(session, "X"); }
void NextCallNext(Session& session) { ToggleNext(session, "N"); }

// The PC character set's four arrows.
constexpr std::string_view kUp = "\x18", kDown = "\x19", kRight = "\x1a", kLeft = "\x1b";

using K = SysopKeyCode;
using P = HelpPlace;
// Each row has either a flag or an action, never both, which is what SysopKey's branch relies on.
// There is one row for each of the 14 SysopKeyCode values.
constexpr SysopKeyRow kKeys[] = {
    {K::kAltN, "ALT-N", "NEXT", "", P::kPcboardRow, nullptr, NextCallNext},
    {K::kAltX, "ALT-X", "DOS", "", P::kPcboardRow, nullptr, NextCallExit},
    {K::kUpArrow, kUp, "Time+", "Add Time", P::kKeysRow, nullptr, MoreTime},
    {K::kDownArrow, kDown, "Time-", "Subtract Time", P::kKeysRow, nullptr, LessTime},
    {K::kRightArrow, kRight, "Level+", "Add Level", P::kKeysRow, nullptr, LevelUp},
    {K::kLeftArrow, kLeft, "Level-", "Subtract Level", P::kKeysRow, nullptr, LevelDown},
    {K::kF3, "F3", "Print", "", P::kFunctionRow, &CallerInfo::printerOn, nullptr},
    {K::kF4, "F4", "Page", "", P::kFunctionRow, &CallerInfo::pageBellOn, nullptr},
    {K::kF5, "F5", "Shell", "", P::kFunctionRow, nullptr, DosShell},
    {K::kF7, "F7", "Alarm", "", P::kFunctionRow, &CallerInfo::callerAlarmOn, nullptr},
    {K::kF8, "F8", "Dump", "", P::kFunctionRow, nullptr, Dump},
    {K::kF9, "F9", "Display", "", P::kFunctionRow, nullptr, SwitchLocalDisplay},
    {K::kF10, "F10", "Chat", "", P::kFunctionRow, nullptr, Chat},
    {K::kHome, "HOME", "Help", "", P::kStatusRow, nullptr, SysopHelp},
};

}  // namespace

void SysopKey(Session& session, const std::string& key) {
  KeyCode(session.in, key);
  for (const SysopKeyRow& row : kKeys) {
    // Matching is on the integer key code, so only keys KeyCode maps to a listed code reach a row.
    if (static_cast<int>(row.code) != session.in.lastKeyCode) continue;
    if (row.flag != nullptr) {
      ToggleAndShowHelp(session, session.run.info.*row.flag);
    } else {
      row.act(session);
    }
    return;
  }
}

std::span<const SysopKeyRow> SysopKeyTable() { return kKeys; }

const SysopKeyRow& SysopKeyOf(SysopKeyCode code) {
  for (const SysopKeyRow& row : kKeys) {
    if (row.code == code) return row;
  }
  // Only a value cast from outside the enum can reach this fallback, which then gets the Alt-N
  // row.
  return kKeys[0];  // every code has its row
}

void InstallSysopKeys(Input& in) {
  struct DoorSysopKeys final : SysopKeyHandler {
    void SysopKey(Session& session, const std::string& key) override { tovrak::SysopKey(session, key); }
  };
  // A single static handler serves every Input it is installed in, so the stored pointer stays
  // valid after this returns.
  static DoorSysopKeys keys;
  in.sysopKeys = &keys;
}

void SwitchLocalDisplay(Session& session) {
  CallerInfo& info = session.run.info;
  if (info.localScreenOn) {
    info.localScreenOn = false;
    session.out.console.SetDisplayOn(false);
    return;
  }
  info.localScreenOn = true;
  session.out.console.SetDisplayOn(true);
  // Switching off draws nothing. Switching on redraws the status rows on the terminal as soon as
  // it shows again.
  StatusLine(session);
}

}  // namespace tovrak
