// PCBOARD.SYS: the 128-byte record of the current caller and node that the
// PCBoard family of BBS programs writes. With it the door reads PCBOARD.DAT
// (to find the user file) and the caller's record of that user file. The
// records are kept whole in CallerInfo, and one offset map drives reading
// and writing back, so that the write-back changes only the fields the door
// owns: the time left, the switches and the mark the sysop may have changed.
#pragma once

#include <string>

#include "dropfiles/drop_file_format.h"
#include "dropfiles/pcboard_fields.h"

namespace tovrak {

// Reads info.dropFilePath (PCBOARD.SYS), PCBOARD.DAT and the caller's user
// file record into `info`. An empty connect field stops the reading there
// (kNoConnection). A missing file is fault 53; a record file too short for
// the record asked for is fault 63 (62 when it ends inside the record).
DropFileRead ReadPcboardSys(CallerInfo& info, platform::Clock&);

// Takes the fields of info.pcbSysImage that `reader` reads; false when the
// connect field is empty.
bool TakePcbSysFields(CallerInfo& info, PcbReader reader);

// The user file record first, then record 1 of info.dropFilePath. Throws
// Fault when either cannot be written; a fault after the user file leaves it
// written and PCBOARD.SYS as it was.
void WritePcboardSys(const CallerInfo& info, platform::Clock& clock);

// Puts the door's fields into a copy of info.pcbSysImage and writes it as
// record 1 of `path`; the carried text of offset 80 only where PCBOARD.SYS
// was the drop file.
void WritePcbSysRecord(const CallerInfo& info, platform::Clock& clock, const std::string& path);

}  // namespace tovrak
