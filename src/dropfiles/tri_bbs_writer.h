// Writes TRIBBS.SYS back at the end of an orderly run: the caller's time left
// and the values the sysop may have changed, every other line as it was read.
#pragma once

#include "dropfiles/drop_file_format.h"

namespace tovrak {

// Replaces the TRIBBS.SYS that was read (found again by info.dropFilePath)
// with its 18 lines, CR LF each. Throws Fault when it cannot be written.
void WriteTriBbs(const CallerInfo& info, const platform::Clock&);

}  // namespace tovrak
