// Writes SFDOORS.DAT back at the end of an orderly run: the caller's time
// left and the security level the sysop may have changed, every other line
// as it was read.
#pragma once

#include "dropfiles/drop_file_format.h"

namespace tovrak {

// Replaces the SFDOORS.DAT that was read (found again by info.dropFilePath)
// with 32 lines, 33 when line 33 carried text, CR LF each. Throws Fault when
// it cannot be written.
void WriteSfDoors(const CallerInfo& info, const platform::Clock&);

}  // namespace tovrak
