// Waits that serve the sysop meanwhile, and the sysop's last key. The run's
// own time is its RunClock (door/run_clock.h).
#pragma once

#include <cstdint>
#include <string>

#include "door/session.h"

namespace tovrak {

// Waits `seconds` whole seconds (0 returns at once). A hang-up during the wait
// ends the run through CarrierLost.
void Delay(Session& session, int seconds);
// Sets the last key code: first byte plus 256 times the second (missing bytes count 0).
void KeyCode(Input& in, const std::string& key);

}  // namespace tovrak
