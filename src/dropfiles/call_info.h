// CALLINFO.BBS: the 36-line text drop file of the Wildcat family. One line
// map drives both ways: the reader fills CallerInfo from it and keeps every
// line the door does not use; the writer gives the BBS the same file back
// with the changed values.
#pragma once

#include <string>
#include <string_view>

#include "dropfiles/drop_file_format.h"

namespace tovrak {

inline constexpr int kCallInfoLines = 36;
// The place a fault of the reading reports.
inline constexpr int kCallInfoCheckLine = 20;

// Line 2 gives the connection as a code: "0" 2400, "1" 300, "2" 1200,
// "3" 9600, "4" 19200, "5" LOCAL. Any other text stands for itself, both ways.
std::string ConnectFromCallInfoCode(std::string_view code);
std::string CallInfoCodeForConnect(std::string_view connectText);

// Reads info.dropFilePath (found whatever its case) into `info`; a short file
// leaves the fields of its missing lines empty or 0.
DropFileRead ReadCallInfo(CallerInfo& info, platform::Clock&);

// Replaces the CALLINFO.BBS that was read with all 36 lines, ended as its
// lines were when read.
void WriteCallInfo(const CallerInfo& info, platform::Clock&);

}  // namespace tovrak
