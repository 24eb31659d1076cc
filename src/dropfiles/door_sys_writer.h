// Writes DOOR.SYS back at the end of an orderly run: the caller's time left
// (in minutes, and in seconds where the BBS gave a number), the switches the
// sysop may have changed, every other line as it was read.
#pragma once

#include "dropfiles/drop_file_format.h"

namespace tovrak {

// Replaces the DOOR.SYS that was read (found again by info.dropFilePath) with
// 32, 33 or 52 lines, ended as its lines were when read. Throws Fault when it
// cannot be written.
void WriteDoorSys(const CallerInfo& info, const platform::Clock&);

}  // namespace tovrak
