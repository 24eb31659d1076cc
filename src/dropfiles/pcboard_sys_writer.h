// Writes PCBOARD.SYS and the caller's user file record back at the end of an
// orderly run, in place: the time left, the switches and the mark the sysop
// may have changed, every other byte as it was read.
#pragma once

#include <string>

#include "dropfiles/drop_file_format.h"

namespace tovrak {

// The user file record first, then record 1 of info.dropFilePath. Throws
// Fault when either cannot be written; a fault after the user file leaves it
// written and PCBOARD.SYS as it was.
void WritePcboardSys(const CallerInfo& info, const platform::Clock&);

// Puts the door's fields into a copy of info.pcbSysImage and writes it as
// record 1 of `path`; the carried text of offset 80 only when `withOffset80`
// (PCBOARD.SYS was the drop file).
void WritePcbSysRecord(const CallerInfo& info, const std::string& path, bool withOffset80);

}  // namespace tovrak
