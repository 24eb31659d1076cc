// The sysop's key help on rows 24 and 25, in place of the status line.
#pragma once

#include "door/session.h"

namespace tovrak {

// Toggles between the key help and the status line.
void SysopHelp(Session& session);

}  // namespace tovrak
