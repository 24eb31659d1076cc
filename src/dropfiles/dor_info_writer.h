// Writes DORINFOx.DEF back at the end of an orderly run: the caller's time
// left and the security level the sysop may have changed, every other line as
// it was read.
#pragma once

#include "dropfiles/drop_file_format.h"

namespace tovrak {

// Replaces the DORINFOx.DEF that was read (found again by info.dropFilePath)
// with 12 lines, 13 when line 13 carried text, CR LF each. Throws Fault when
// it cannot be written.
void WriteDorInfo(const CallerInfo& info, const platform::Clock&);

}  // namespace tovrak
