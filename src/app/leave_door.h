#pragma once

#include <functional>

#include "door/session.h"
#include "formats/config/game_options.h"
#include "records/player_file_state.h"

namespace tovrak {

// The end of the run: the players' table, the league file, the top-players or
// standings screen and bulletins, the usage log, and ExitDoor. Never returns.
[[noreturn]] void LeaveDoor(Session& session, const GameOptions& options, PlayerFileState& records);

// Runs `play` until something in it asks for the way out (RequestLeave), or
// it is over, then takes it (LeaveDoor). Never returns.
[[noreturn]] void PlayUntilLeave(Session& session, const GameOptions& options, PlayerFileState& records,
                                 const std::function<void()>& play);

}  // namespace tovrak
