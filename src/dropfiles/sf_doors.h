// SFDOORS.DAT: the 33-line text drop file of the Spitfire family. The reader
// fills CallerInfo from it and keeps every line the door does not use, so
// that the write-back can give the BBS the same file with the changed values.
#pragma once

#include <cstdint>
#include <string>

#include "dropfiles/drop_file_lines.h"
#include "door/door.h"

namespace tovrak {

inline constexpr int kSfDoorsLines = 33;

// How the reader keeps a line the door does not use itself.
LineCarry SfDoorsCarried(int line);

// "h:m" for a number of seconds after midnight, without leading zeros.
std::string SfDoorsCallTime(int32_t seconds);

// Reads info.dropFilePath (found whatever its case) into door.run.info. A missing
// file ends the run through CheckDropFile; a short file leaves the fields of
// its missing lines empty or 0.
void ReadSfDoors(Door& door);

}  // namespace tovrak
