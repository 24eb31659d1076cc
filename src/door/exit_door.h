// The orderly end of a run.
#pragma once

#include <string>

#include "door/session.h"

namespace tovrak {

// Whether the caller sees the farewell lines on the way out.
enum class Farewell { kShown, kSkipped };

// The farewell lines when asked for, the drop file written back, the line
// released without hanging up, and the run ended. Never returns.
[[noreturn]] void ExitDoor(Session& session, Farewell farewell);

}  // namespace tovrak
