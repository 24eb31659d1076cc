// Writes the USERS.SYS header, the PCBOARD.SYS beside it and the caller's user
// file record back at the end of an orderly run, each in place.
#pragma once

#include "dropfiles/drop_file_format.h"

namespace tovrak {

// The user file record, then the PCBOARD.SYS in the directory of
// info.dropFilePath, then record 1 of USERS.SYS in the length its version
// gives (258 or 285 bytes). Throws Fault when one cannot be written; the files
// before it stay written.
void WriteUsersSys(const CallerInfo& info, const platform::Clock& clock);

}  // namespace tovrak
