// The door's reaction to a lost carrier.
#pragma once

#include "door/door.h"

namespace tovrak {

// The caller is gone: the message on the local screen, then the run ends without farewell lines. Never returns.
[[noreturn]] void CarrierLost(Door& door);
// Connects the serial port's carrier-loss event to CarrierLost.
void InstallCarrierWatch(Door& door);

}  // namespace tovrak
