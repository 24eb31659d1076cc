// The caller's record of the PCBoard user file (400-byte records), read by
// both PCBoard drop-file readers.
#pragma once

#include <string>
#include <string_view>

#include "dropfiles/pcboard_fields.h"
#include "core/caller_info.h"

namespace tovrak {

// Reads record info.userRecordNumber of info.pcbUserFilePath into
// info.pcbUserImage and takes the fields `reader` reads. A missing file is
// fault 53, a record past its end 63, a record cut short by its end 62.
void ReadPcbUserRecord(CallerInfo& info, PcbReader reader);

// A date field written yymmdd as mm-dd-yy: blanks removed first; an empty
// field gives an empty date.
std::string PcbDateText(std::string_view yymmdd);

}  // namespace tovrak
