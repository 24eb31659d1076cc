// DOOR.SYS: the 52-line text drop file most BBS programs write. The reader
// fills CallerInfo from it and keeps every line the door does not use, so
// that the write-back can give the BBS the same file with the changed values.
#pragma once

#include <cstdint>
#include <string_view>

#include "dropfiles/drop_file_lines.h"
#include "door/door.h"

namespace tovrak {

inline constexpr int kDoorSysLines = 52;

// How a line the door does not use itself is kept for the write-back.
LineCarry DoorSysCarried(int line);

// Reads info.dropFilePath (found whatever its case) into door.run.info. A missing
// file ends the run through CheckDropFile; a short file leaves the fields of
// its missing lines empty or 0.
void ReadDoorSys(Door& door);

// Minutes after midnight of an "hh:mm" text: the number of its first two
// characters times 60 plus the number of its last two.
int16_t CallTimeMinute(std::string_view callTime);

}  // namespace tovrak
