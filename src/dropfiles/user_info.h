// USERINFO.DAT: a 19-line text drop file that a BBS writes beside a DOOR.SYS.
// Start-up reads that DOOR.SYS first; this reader then replaces the values
// both files give, and keeps USERINFO.DAT's own lines for the write-back,
// which rewrites USERINFO.DAT alone.
#pragma once

#include "dropfiles/drop_file_lines.h"
#include "door/door.h"

namespace tovrak {

inline constexpr int kUserInfoLines = 19;

// How the reader keeps a line the door does not use itself.
LineCarry UserInfoCarried(int line);

// Reads info.dropFilePath (found whatever its case) into door.run.info, over what
// the DOOR.SYS reader left there; the carried values become USERINFO.DAT's
// alone. A missing file ends the run through CheckDropFile; a short file
// leaves the fields of its missing lines empty or 0.
void ReadUserInfo(Door& door);

}  // namespace tovrak
