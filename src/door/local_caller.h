#pragma once

#include "door/door.h"

namespace tovrak {

// The caller record of a local run: the sysop at the console, no drop file,
// no caller line.
void SetLocalCaller(Door& door);

}  // namespace tovrak
