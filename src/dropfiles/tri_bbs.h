// TRIBBS.SYS: the 18-line text drop file of TriBBS, read with its lines as
// they are (blanks kept). One line map drives both ways: the reader fills
// CallerInfo from it and keeps every line the door does not use; the writer
// gives the BBS the same file back with the changed values.
#pragma once

#include "dropfiles/drop_file_format.h"

namespace tovrak {

inline constexpr int kTriBbsLines = 18;
// The place a fault of the reading reports.
inline constexpr int kTriBbsCheckLine = 73;

// Reads info.dropFilePath (found whatever its case) into `info`; its line 18
// replaces the sysop's name of the configuration. A short file leaves the
// fields of its missing lines empty or 0.
DropFileRead ReadTriBbs(CallerInfo& info, platform::Clock& clock);

// Replaces the TRIBBS.SYS that was read with all 18 lines, ended as its lines
// were when read.
void WriteTriBbs(const CallerInfo& info, platform::Clock&);

}  // namespace tovrak
