// Writes CALLINFO.BBS back at the end of an orderly run: the caller's time
// left and the values the sysop may have changed, every other line as read.
#pragma once

#include "dropfiles/drop_file_format.h"

namespace tovrak {

// Replaces the CALLINFO.BBS that was read (found again by info.dropFilePath)
// with all 36 lines, CR LF each, however many it had. Throws Fault when it
// cannot be written.
void WriteCallInfo(const CallerInfo& info, const platform::Clock&);

}  // namespace tovrak
