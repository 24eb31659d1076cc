// The month the player file was last started afresh, kept in ZEFHOF.MON beside
// the Hall of Fame ("yyyy-mm", one line), so that months close forward only:
// a clock stepped back across a month's end never closes a month again.
#pragma once

#include "door/run_state.h"
#include "records/player_file_state.h"

namespace tovrak {

inline constexpr const char* kLastCloseFile = "ZEFHOF.MON";

// True when the clock's month is after the month last closed, or none is
// known (no file, or one the door cannot read). A clock before it is named
// in TOVRAK.LOG once a run.
bool AfterLastClose(const RunState& run, PlayerFileState& records);

// Remembers the clock's month as the one last closed.
void RememberClose(const RunState& run);

}  // namespace tovrak
