// PCBOARD.DAT: the PCBoard configuration text file, read for the path of the
// BBS user file and the record-locking switch.
#pragma once

#include <string>

#include "core/caller_info.h"

namespace tovrak {

inline constexpr int kPcboardDatLines = 119;

// Where PCBOARD.DAT is: environment PCBDAT when it is set and not empty, else
// beside the drop file (PCBOARD.SYS with "DAT" for its last three letters;
// "PCBOARD.DAT" in place of USERS.SYS).
std::string PcboardDatPath(const CallerInfo& info);

// Reads PCBOARD.DAT: line 29 (blanks removed at both ends) becomes
// info.pcbUserFilePath, line 90 "-1" sets info.recordLockingOn. A file of
// fewer than 119 lines is fault 62; a missing one fault 53.
void ReadPcboardDat(CallerInfo& info);

}  // namespace tovrak
