// The sysop's shell (F5): the caller is told to wait, the sysop gets a
// command shell on the console's terminal, and the interrupted screen comes
// back on both sides afterwards.
#pragma once

#include "door/session.h"

namespace tovrak {

void DosShell(Session& session);

}  // namespace tovrak
