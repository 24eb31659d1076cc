// The orderly end of a run.
#pragma once

#include <string>

#include "door/door.h"

namespace tovrak {

// Farewell lines when `option` is "Y" in any case, the drop file written back,
// the line released without hanging up, and the run ended. Never returns.
[[noreturn]] void ExitDoor(Door& door, const std::string& option);

}  // namespace tovrak
