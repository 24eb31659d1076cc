// USERINFO.DAT: a 19-line text drop file that a BBS writes beside a DOOR.SYS.
// Start-up reads that DOOR.SYS first; this reader then replaces the values
// both files give, and keeps USERINFO.DAT's own lines for the write-back,
// which rewrites USERINFO.DAT alone. One line map drives both ways.
#pragma once

#include "dropfiles/drop_file_format.h"

namespace tovrak {

inline constexpr int kUserInfoLines = 19;
// The place a fault of the reading reports.
inline constexpr int kUserInfoCheckLine = 75;

// Reads info.dropFilePath (found whatever its case) into `info`, over what
// the DOOR.SYS reader left there; the carried values become USERINFO.DAT's
// alone. A short file leaves the fields of its missing lines empty or 0.
DropFileRead ReadUserInfo(CallerInfo& info, platform::Clock&);

// Replaces the USERINFO.DAT that was read with all 19 lines, ended as its
// lines were when read.
void WriteUserInfo(const CallerInfo& info, platform::Clock&);

}  // namespace tovrak
