// The door's name and version: on the sysop's status line, the title screen
// and the game screen; the door's own record in the player file carries the name.
#pragma once

namespace tovrak {

inline constexpr const char* kDoorName = "TOVRAK";
inline constexpr const char* kVersionText = " 3.1";
inline constexpr const char* kVersionDate = "09/14/99";

}  // namespace tovrak
