// A damaged player file as a run meets it: left alone, and named to the
// sysop once.
#pragma once

#include <optional>

#include "door/run_state.h"
#include "formats/records/player_file.h"
#include "formats/records/player_record.h"
#include "platform/files/record_file.h"
#include "records/player_file_state.h"

namespace tovrak {

// A player file the door must not close, cut or rewrite: its length is not a
// whole number of records, or record 1 (`first`, read from it; none in an
// empty file) is not sound. Named in TOVRAK.LOG the first time a run finds it
// so.
bool PlayerFileDamaged(const RunState& run, PlayerFileState& records, const platform::RecordFile& file,
                       const std::optional<PlayerRecord>& first);

}  // namespace tovrak
