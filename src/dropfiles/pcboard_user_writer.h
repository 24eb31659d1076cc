// Writes the caller's record of the PCBoard user file back in place, for
// both PCBoard drop-file formats.
#pragma once

#include <string>
#include <string_view>

#include "core/caller_info.h"

namespace tovrak {

// Puts the caller's fields into a copy of info.pcbUserImage and writes it as
// record info.userRecordNumber of info.pcbUserFilePath. The carried values
// come from the user file itself (PCBOARD.SYS read) or from USERS.SYS
// (USERS.SYS read). Throws Fault when the record is no longer in the file or
// cannot be written; the file is never made longer.
void WritePcbUserRecord(const CallerInfo& info);

// An mm-dd-yy date as the yymmdd of the user file: its last two characters,
// its first two, its 4th and 5th.
std::string PcbDateField(std::string_view date);

}  // namespace tovrak
