// DORINFOx.DEF: the 13-line text drop file, x being the node. One line map
// drives both ways: the reader fills CallerInfo from it and keeps every line
// the door does not use; the writer gives the BBS the same file back with the
// changed values.
#pragma once

#include <cstdint>
#include <string_view>

#include "dropfiles/drop_file_format.h"

namespace tovrak {

inline constexpr int kDorInfoLines = 13;
// The place a fault of the reading reports.
inline constexpr int kDorInfoCheckLine = 40;

// The node a DORINFOx.DEF path names: the number of the 8th of its last 12
// characters (the x of DORINFOx.DEF), at least 1.
int16_t DorInfoNode(std::string_view path);

// Reads info.dropFilePath (found whatever its case) into `info`; a short file
// leaves the fields of its missing lines empty or 0.
DropFileRead ReadDorInfo(CallerInfo& info, platform::Clock& clock);

// Replaces the DORINFOx.DEF that was read with 12 lines, or 13 when line 13
// carried text, ended as its lines were when read.
void WriteDorInfo(const CallerInfo& info, platform::Clock&);

}  // namespace tovrak
