// PCBOARD.SYS: the 128-byte record of the current caller and node that the
// PCBoard family of BBS programs writes. With it the door reads PCBOARD.DAT
// (to find the user file) and the caller's record of that user file. The
// records are kept whole in CallerInfo, so that the write-back changes only
// the fields the door owns.
#pragma once

#include "dropfiles/pcboard_fields.h"
#include "door/door.h"

namespace tovrak {

// Reads info.dropFilePath (PCBOARD.SYS), PCBOARD.DAT and the caller's user
// file record into door.run.info. A missing PCBOARD.SYS ends the run through
// CheckDropFile; an empty connect field ends it at once (a line in TOVRAK.LOG,
// DoorExit 1). A record file too short for the record asked for is fault 63
// (62 when it ends inside the record).
void ReadPcboardSys(Door& door);

// Takes the fields of info.pcbSysImage that `reader` reads, the connect field
// first, with the same end of the run when it is empty.
void TakePcbSysFields(Door& door, PcbReader reader);

}  // namespace tovrak
