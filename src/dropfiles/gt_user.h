// GTUSER.BBS: a one-line drop file of blank-separated fields. The door reads
// it and never writes it back. Its port and node come from configuration
// lines 5 and 6, which start-up reads before this reader runs.
#pragma once

#include <cstdint>

#include "door/door.h"

namespace tovrak {

// The security level that the line's first character stands for.
int32_t GtUserSecurityLevel(char first);

// Reads info.dropFilePath (found whatever its case) into door.run.info, leaving
// comPort and nodeNumber as start-up set them. A missing file ends the run
// through CheckDropFile; an empty or short line leaves its missing fields
// empty or 0.
void ReadGtUser(Door& door);

}  // namespace tovrak
