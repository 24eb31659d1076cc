// A record file that ends in part of a record (a write an older program or
// a full disk cut short) is mended by the next writer that holds the file
// to itself: the part is cut off and the sysop told.
#pragma once

#include "door/run_state.h"
#include "platform/files/record_file.h"

namespace tovrak {

// Only under a lock that keeps every other writer of `file` out.
void MendRecordFile(const RunState& run, platform::RecordFile& file);

}  // namespace tovrak
