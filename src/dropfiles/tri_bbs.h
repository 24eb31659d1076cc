// TRIBBS.SYS: the 18-line text drop file of TriBBS, read with its lines as
// they are (blanks kept). The reader fills CallerInfo from it and keeps every
// line the door does not use, so that the write-back can give the BBS the
// same file with the changed values.
#pragma once

#include "dropfiles/drop_file_lines.h"
#include "dropfiles/drop_file_format.h"

namespace tovrak {

inline constexpr int kTriBbsLines = 18;

// How the reader keeps a line the door does not use itself.
LineCarry TriBbsCarried(int line);

// The place a fault of the reading reports.
inline constexpr int kTriBbsCheckLine = 73;

// Reads info.dropFilePath (found whatever its case) into `info`; its line
// 18 replaces the sysop's name of the configuration. A missing file is fault
// 53 at the check line; a short file leaves the fields of its missing lines
// empty or 0.
DropFileRead ReadTriBbs(CallerInfo& info, const platform::Clock& clock);

}  // namespace tovrak
