// The port number a text drop file gives as "COMn:", shared by the readers
// whose format names the port that way.
#pragma once

#include "core/caller_info.h"

namespace tovrak {

// comPort = the number after the first three characters of portText (COM2:
// gives 2). A port outside 1..15 means a local caller: comPort 0, localMode set
// and connectText "LOCAL".
void ApplyPortRule(CallerInfo& info);

}  // namespace tovrak
