// GTUSER.BBS: a one-line drop file of blank-separated fields. The door reads
// it and never writes it back. Its port and node come from configuration
// lines 5 and 6, which start-up reads before this reader runs.
#pragma once

#include <cstdint>

#include "dropfiles/drop_file_format.h"

namespace tovrak {

// The security level that the line's first character stands for.
int32_t GtUserSecurityLevel(char first);

// The place a fault of the reading reports.
inline constexpr int kGtUserCheckLine = 45;

// Reads info.dropFilePath (found whatever its case) into `info`, leaving
// comPort and nodeNumber as start-up set them. A missing file is fault 53
// at the check line; an empty or short line leaves its missing fields
// empty or 0.
DropFileRead ReadGtUser(CallerInfo& info, platform::Clock& clock);

}  // namespace tovrak
