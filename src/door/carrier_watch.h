// The door's reaction to a lost carrier.
#pragma once

#include "door/session.h"

namespace tovrak {

// The caller is gone: the message on the local screen, then the run ends without farewell lines. Never returns.
[[noreturn]] void CarrierLost(Session& session);
// Turns the serial port's carrier-loss event on: a write that finds the
// caller gone ends the run through CarrierLost (the session hears of it).
void InstallCarrierWatch(Session& session);

}  // namespace tovrak
