#pragma once

#include "door/door_name.h"
#include "formats/config/game_options.h"
#include "screen/output.h"

namespace tovrak {

// The title screen the caller sees first; it stays while the first prompts are
// written onto row 22.
void ShowTitleScreen(Output& out, const GameOptions& options);

}  // namespace tovrak
