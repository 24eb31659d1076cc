// How each play is shown: its banner in the play-banner area, the pause that
// lets the caller read it, and the scoreboard cells and runner marks it
// changed, in the order the caller sees them.
#pragma once

#include <functional>

#include "game/game_state.h"
#include "game/play_result.h"
#include "screen/output.h"

namespace tovrak {

// What a play is shown on: the caller's screen, and the pause after a banner.
struct PlayScreen {
  Output& out;
  std::function<void()> pause;
};

// Shows `result` with the values of `state`, the state after the play.
void ShowPlay(PlayScreen& screen, const PlayResult& result, const GameState& state);

}  // namespace tovrak
