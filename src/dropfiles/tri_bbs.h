// TRIBBS.SYS: the 18-line text drop file of TriBBS, read with its lines as
// they are (blanks kept). The reader fills CallerInfo from it and keeps every
// line the door does not use, so that the write-back can give the BBS the
// same file with the changed values.
#pragma once

#include "dropfiles/drop_file_lines.h"
#include "door/door.h"

namespace tovrak {

inline constexpr int kTriBbsLines = 18;

// How the reader keeps a line the door does not use itself.
LineCarry TriBbsCarried(int line);

// Reads info.dropFilePath (found whatever its case) into door.run.info; its line
// 18 replaces the sysop's name of the configuration. A missing file ends the
// run through CheckDropFile; a short file leaves the fields of its missing
// lines empty or 0.
void ReadTriBbs(Door& door);

}  // namespace tovrak
