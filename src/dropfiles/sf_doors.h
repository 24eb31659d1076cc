// SFDOORS.DAT: the 33-line text drop file of the Spitfire family. One line
// map drives both ways: the reader fills CallerInfo from it and keeps every
// line the door does not use; the writer gives the BBS the same file back
// with the changed values.
#pragma once

#include <cstdint>
#include <string>

#include "dropfiles/drop_file_format.h"

namespace tovrak {

inline constexpr int kSfDoorsLines = 33;
// The place a fault of the reading reports.
inline constexpr int kSfDoorsCheckLine = 120;

// "h:m" for a number of seconds after midnight, without leading zeros.
std::string SfDoorsCallTime(int32_t seconds);

// Reads info.dropFilePath (found whatever its case) into `info`; a short file
// leaves the fields of its missing lines empty or 0.
DropFileRead ReadSfDoors(CallerInfo& info, platform::Clock& clock);

// Replaces the SFDOORS.DAT that was read with 32 lines, or 33 when line 33
// carried text, ended as its lines were when read.
void WriteSfDoors(const CallerInfo& info, platform::Clock&);

}  // namespace tovrak
