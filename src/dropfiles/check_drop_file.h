// The drop-file checks of start-up: the file is there before a reader opens
// it, and what was read names a caller.
#pragma once

#include <string>

#include "door/door.h"

namespace tovrak {

// Returns when the drop file `path` exists (found whatever its case). When it
// does not: clears the local screen, rings the bell, shows "Error reading
// System File!!" on row 19, pauses 3 seconds (a local key ends the pause) and
// throws Fault 53 with `line` as its place.
void CheckDropFile(Door& door, const std::string& path, int line);

// Returns when the drop file just read gave the caller's name (control
// characters blanked). When it did not (an empty or damaged file), the same
// screen as a missing file, then Fault 75 naming info.dropFilePath.
void CheckCallerNamed(Door& door);

}  // namespace tovrak
