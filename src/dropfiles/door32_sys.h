// DOOR32.SYS: the 11-line text drop file that hosts write for native doors,
// naming the caller's line by an inherited descriptor. The door reads it and
// never writes it back: hosts do not read it again.
#pragma once

#include "dropfiles/drop_file_format.h"

namespace tovrak {

inline constexpr int kDoor32SysLines = 11;
// The place a fault of the reading reports.
inline constexpr int kDoor32SysCheckLine = 32;

// Reads info.dropFilePath (found whatever its case) into `info`. Comm type 2
// hands over a telnet socket, 1 a serial descriptor (info.handedLine,
// info.handedFd); 0, or any other value, leaves the caller on standard input
// and output and shows the connection as "LOCAL". Line 4 names the host's
// software, not the BBS, and is not read. A short file leaves the fields of
// its missing lines empty or 0.
DropFileRead ReadDoor32Sys(CallerInfo& info, platform::Clock& clock);

}  // namespace tovrak
