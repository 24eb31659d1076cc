// PCBOARD.SYS: the 128-byte record of the current caller and node that the
// PCBoard family of BBS programs writes. With it the door reads PCBOARD.DAT
// (to find the user file) and the caller's record of that user file. The
// records are kept whole in CallerInfo, so that the write-back changes only
// the fields the door owns.
#pragma once

#include "dropfiles/drop_file_format.h"
#include "dropfiles/pcboard_fields.h"

namespace tovrak {

// Reads info.dropFilePath (PCBOARD.SYS), PCBOARD.DAT and the caller's user
// file record into `info`. An empty connect field stops the reading there
// (kNoConnection). A missing file is fault 53; a record file too short for
// the record asked for is fault 63 (62 when it ends inside the record).
DropFileRead ReadPcboardSys(CallerInfo& info, const platform::Clock&);

// Takes the fields of info.pcbSysImage that `reader` reads, the connect field
// first; false, with nothing more taken, when that is empty.
bool TakePcbSysFields(CallerInfo& info, PcbReader reader);

}  // namespace tovrak
