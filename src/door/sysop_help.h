// The sysop's key help on rows 24 and 25, in place of the status line.
#pragma once

#include "door/door.h"

namespace tovrak {

// Toggles between the key help and the status line.
void SysopHelp(Door& door);

}  // namespace tovrak
