// The sysop's keys: time and level, help, flags, shell, exit, the local
// display switch and chat. InputLine hands every key from the sysop's
// console here, never a key from the caller's line.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "door/session.h"

namespace tovrak {

// The sysop's keys by name: the KeyCode of each, the PC's scan code times 256.
enum class SysopKeyCode : int {
  kAltX = 0x2D00,
  kAltN = 0x3100,
  kF3 = 0x3D00,
  kF4 = 0x3E00,
  kF5 = 0x3F00,
  kF7 = 0x4100,
  kF8 = 0x4200,
  kF9 = 0x4300,
  kF10 = 0x4400,
  kHome = 0x4700,
  kUpArrow = 0x4800,
  kLeftArrow = 0x4B00,
  kRightArrow = 0x4D00,
  kDownArrow = 0x5000,
};

// Where the key help (Home) names a key.
enum class HelpPlace {
  kStatusRow,    // the status line's last row, as KEY=Help
  kKeysRow,      // row 24
  kPcboardRow,   // row 24, for a PCBoard drop file only (its next-call flag)
  kFunctionRow,  // row 25
};

struct SysopKeyRow {
  SysopKeyCode code;
  std::string_view label;     // the key as the help names it
  std::string_view help;      // what it does, as the help says it
  std::string_view longHelp;  // what it does on row 24 without PCBoard's flags
  HelpPlace place;
  bool CallerInfo::*flag;     // a switch the key turns on or off, shown by the help as [Y] or [N]
  void (*act)(Session&);         // what any other key does
};

// The sysop's keys: the code, the help's text and the action of each, in the
// help's order.
std::span<const SysopKeyRow> SysopKeyTable();
// The row of `code`.
const SysopKeyRow& SysopKeyOf(SysopKeyCode code);

// Acts on one key from the sysop's keyboard (session.in.lastKeyCode is its KeyCode).
void SysopKey(Session& session, const std::string& key);
// Turns the sysop's keys on: every key from the console goes to SysopKey.
void InstallSysopKeys(Input& in);

// The local display switch (F9): off blanks the sysop's terminal; on shows
// empty text rows, drawn again as the door writes, and fresh status rows.
void SwitchLocalDisplay(Session& session);

}  // namespace tovrak
