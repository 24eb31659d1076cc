// USERS.SYS: the caller's header record that PCBoard writes for doors (258
// bytes, or 285 with an alias from version 1500 on). The door reads it with
// the PCBOARD.SYS of the same directory, PCBOARD.DAT and the caller's user
// file record, and keeps each record whole for the write-back, which writes
// each back in place. One offset map drives reading and writing the header.
#pragma once

#include <string>

#include "dropfiles/drop_file_format.h"

namespace tovrak {

// The PCBOARD.SYS beside a USERS.SYS: its path with "PCBOARD.SYS" for its
// last nine characters.
std::string PcbSysBesideUsersSys(const std::string& usersSysPath);

// Reads info.dropFilePath (USERS.SYS) and the files beside it into `info`.
// A missing or short PCBOARD.SYS stops the reading there (kNoPcboardSys), an
// empty connect field as for PCBOARD.SYS (kNoConnection). A USERS.SYS or user
// file too short for its record is fault 63 (62 when it ends inside the
// record); a missing one fault 53.
DropFileRead ReadUsersSys(CallerInfo& info, platform::Clock&);

// The user file record, then the PCBOARD.SYS in the directory of
// info.dropFilePath, then record 1 of USERS.SYS in the length its version
// gives (258 or 285 bytes). Throws Fault when one cannot be written; the files
// before it stay written.
void WriteUsersSys(const CallerInfo& info, platform::Clock& clock);

}  // namespace tovrak
