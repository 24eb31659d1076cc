// Writes TRIBBS.SYS back at the end of an orderly run: the caller's time left
// and the values the sysop may have changed, every other line as it was read.
#pragma once

#include "door/door.h"

namespace tovrak {

// Replaces the TRIBBS.SYS that was read (found again by info.dropFilePath)
// with its 18 lines, CR LF each. Throws Fault when it cannot be written.
void WriteTriBbs(Door& door);

}  // namespace tovrak
