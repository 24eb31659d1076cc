// The existence test every drop-file reader makes before it opens its file.
#pragma once

#include <string>

#include "quorvax/door.h"

namespace tovrak {

// Returns when the drop file `path` exists (found whatever its case). When it
// does not: clears the local screen, rings the bell, shows "Error reading
// System File!!" on row 19, pauses 3 seconds (a local key ends the pause) and
// throws Fault 53 with `line` as its place.
void CheckDropFile(Door& door, const std::string& path, int line);

}  // namespace tovrak
