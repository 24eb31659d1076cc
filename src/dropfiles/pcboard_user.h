// The caller's record of the PCBoard user file (400-byte records), read and
// written back by both PCBoard drop-file formats through one offset map.
#pragma once

#include <string>
#include <string_view>

#include "core/caller_info.h"
#include "dropfiles/pcboard_fields.h"
#include "platform/clock.h"

namespace tovrak {

// Reads record info.userRecordNumber of info.pcbUserFilePath into
// info.pcbUserImage and takes the fields `reader` reads. A missing file is
// fault 53, a record past its end 63, a record cut short by its end 62.
void ReadPcbUserRecord(CallerInfo& info, platform::Clock& clock, PcbReader reader);

// Puts the caller's fields into a copy of info.pcbUserImage and writes it as
// record info.userRecordNumber of info.pcbUserFilePath. The carried values
// come from the user file itself (PCBOARD.SYS read) or from USERS.SYS
// (USERS.SYS read). Throws Fault when the record is no longer in the file or
// cannot be written; the file is never made longer.
void WritePcbUserRecord(const CallerInfo& info, platform::Clock& clock);

// A date field written yymmdd as mm-dd-yy: blanks removed first; an empty
// field gives an empty date.
std::string PcbDateText(std::string_view yymmdd);

// An mm-dd-yy date as the yymmdd of the user file: its last two characters,
// its first two, its 4th and 5th.
std::string PcbDateField(std::string_view date);

}  // namespace tovrak
