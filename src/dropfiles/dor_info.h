// DORINFOx.DEF: the 13-line text drop file, x being the node. The reader
// fills CallerInfo from it and keeps every line the door does not use, so
// that the write-back can give the BBS the same file with the changed values.
#pragma once

#include <cstdint>
#include <string_view>

#include "dropfiles/drop_file_lines.h"
#include "door/door.h"

namespace tovrak {

inline constexpr int kDorInfoLines = 13;

// How the reader keeps a line the door does not use itself.
LineCarry DorInfoCarried(int line);

// The node a DORINFOx.DEF path names: the number of the 8th of its last 12
// characters (the x of DORINFOx.DEF), at least 1.
int16_t DorInfoNode(std::string_view path);

// Reads info.dropFilePath (found whatever its case) into door.run.info. A missing
// file ends the run through CheckDropFile; a short file leaves the fields of
// its missing lines empty or 0.
void ReadDorInfo(Door& door);

}  // namespace tovrak
