// DOOR.SYS: the 52-line text drop file most BBS programs write. One line map
// drives both ways: the reader fills CallerInfo from it and keeps every line
// the door does not use; the writer gives the BBS the same file back with the
// caller's time left (in minutes, and in seconds where the BBS gave a
// number) and the switches the sysop may have changed.
#pragma once

#include "dropfiles/drop_file_format.h"

namespace tovrak {

inline constexpr int kDoorSysLines = 52;
// The place a fault of the reading reports.
inline constexpr int kDoorSysCheckLine = 30;

// Reads info.dropFilePath (found whatever its case) into `info`; a short file
// leaves the fields of its missing lines empty or 0.
DropFileRead ReadDoorSys(CallerInfo& info, platform::Clock& clock);

// Replaces the DOOR.SYS that was read (found again by info.dropFilePath) with
// 32, 33 or 52 lines, ended as its lines were when read.
void WriteDoorSys(const CallerInfo& info, platform::Clock&);

}  // namespace tovrak
