// The drop-file checks of start-up: the file is there before a reader opens
// it, the reading found a caller, and what was read names one. Each ends the
// run with the sysop's screen for it when it fails.
#pragma once

#include <string>

#include "core/drop_file_kind.h"
#include "door/session.h"

namespace tovrak {

// Returns when the drop file `path` exists (found whatever its case). When it
// does not: clears the local screen, rings the bell, shows "Error reading
// System File!!" on row 19, pauses 3 seconds (a local key ends the pause) and
// throws Fault 53 with `line` as its place.
void CheckDropFile(Session& session, const std::string& path, int line);

// Reads info.dropFilePath with the reader of `kind`, once CheckDropFile found
// it. A PCBoard node without a connection ends the run at once (a line in
// TOVRAK.LOG, RunEnded 1); a USERS.SYS without a readable PCBOARD.SYS shows
// "Error reading PCBOARD.SYS" on the local screen, waits 4 seconds (a local
// key ends the wait) and ends it (RunEnded 1).
void ReadCheckedDropFile(Session& session, DropFileKind kind);

// Returns when the drop file just read gave the caller's name (control
// characters blanked). When it did not (an empty or damaged file), the same
// screen as a missing file, then Fault 75 naming info.dropFilePath.
void CheckCallerNamed(Session& session);

}  // namespace tovrak
