// Line ends on both screens and the reaction to a lost carrier.
#pragma once

#include <string_view>

#include "door/door.h"

namespace tovrak {

// `count` line ends on both sides; CurCol becomes 1 (a count below 1 does nothing).
void NewLines(Door& door, int count);
// Bytes for the sysop's screen: through the console device, whether or not
// the display is on (the console decides what the terminal shows).
void WriteLocal(Door& door, std::string_view bytes);
// Bytes for the caller, when one is on line.
void WriteRemote(Door& door, std::string_view bytes);
// The caller is gone: the message on the local screen, then ExitDoor("N"). Never returns.
[[noreturn]] void CarrierLost(Door& door);
// Connects the serial port's carrier-loss event to CarrierLost.
void InstallCarrierWatch(Door& door);

}  // namespace tovrak
