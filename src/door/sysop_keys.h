// The sysop's keys: time and level, help, flags, shell, exit, the local
// display switch and chat. InputLine hands every key from the sysop's
// console here, never a key from the caller's line.
#pragma once

#include <string>

#include "door/door.h"

namespace tovrak {

// Acts on one key from the sysop's keyboard (door.in.lastKeyCode is its KeyCode).
void SysopKey(Door& door, const std::string& key);
// Makes SysopKey the door's handler for the sysop's keys.
void InstallSysopKeys(Input& in);

// The local display switch (F9): off blanks the sysop's terminal; on shows
// empty text rows, drawn again as the door writes, and fresh status rows.
void SwitchLocalDisplay(Door& door);

}  // namespace tovrak
