#pragma once

#include "door/door.h"
#include "game/game_options.h"

namespace tovrak {

inline constexpr const char* kDoorName = "TOVRAK";
inline constexpr const char* kVersionText = " 3.1";
inline constexpr const char* kVersionDate = "09/14/99";

// The title screen the caller sees first; it stays while the first prompts are
// written onto row 22.
void ShowTitleScreen(Door& door, const GameOptions& options);

}  // namespace tovrak
