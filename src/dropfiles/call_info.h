// CALLINFO.BBS: the 36-line text drop file of the Wildcat family. The reader
// fills CallerInfo from it and keeps every line the door does not use, so
// that the write-back can give the BBS the same file with the changed values.
#pragma once

#include <string>
#include <string_view>

#include "dropfiles/drop_file_lines.h"
#include "door/door.h"

namespace tovrak {

inline constexpr int kCallInfoLines = 36;

// How the reader keeps a line the door does not use itself.
LineCarry CallInfoCarried(int line);

// Line 2 gives the connection as a code: "0" 2400, "1" 300, "2" 1200,
// "3" 9600, "4" 19200, "5" LOCAL. Any other text stands for itself, both ways.
std::string ConnectFromCallInfoCode(std::string_view code);
std::string CallInfoCodeForConnect(std::string_view connectText);

// Reads info.dropFilePath (found whatever its case) into door.run.info. A missing
// file ends the run through CheckDropFile; a short file leaves the fields of
// its missing lines empty or 0.
void ReadCallInfo(Door& door);

}  // namespace tovrak
