// Writes USERINFO.DAT back at the end of an orderly run: the caller's time
// left, every other line as it was read. The DOOR.SYS read beside it at
// start-up is left as it is.
#pragma once

#include "dropfiles/drop_file_format.h"

namespace tovrak {

// Replaces the USERINFO.DAT that was read (found again by info.dropFilePath)
// with its 19 lines, CR LF each. Throws Fault when it cannot be written.
void WriteUserInfo(const CallerInfo& info, const platform::Clock&);

}  // namespace tovrak
