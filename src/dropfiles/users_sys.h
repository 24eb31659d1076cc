// USERS.SYS: the caller's header record that PCBoard writes for doors (258
// bytes, or 285 with an alias from version 1500 on). The door reads it with
// the PCBOARD.SYS of the same directory, PCBOARD.DAT and the caller's user
// file record, and keeps each record whole for the write-back.
#pragma once

#include <string>

#include "door/door.h"

namespace tovrak {

// The PCBOARD.SYS beside a USERS.SYS: its path with "PCBOARD.SYS" for its
// last nine characters.
std::string PcbSysBesideUsersSys(const std::string& usersSysPath);

// Reads info.dropFilePath (USERS.SYS) and the files beside it into door.run.info.
// A missing USERS.SYS ends the run through CheckDropFile. A missing or short
// PCBOARD.SYS shows "Error reading PCBOARD.SYS" on the local screen, waits 4
// seconds (a local key ends the wait) and ends the run (DoorExit 1). An empty
// connect field ends it at once, as for PCBOARD.SYS. A USERS.SYS or user file
// too short for its record is fault 63 (62 when it ends inside the record).
void ReadUsersSys(Door& door);

}  // namespace tovrak
