#pragma once

#include <string>
#include <utility>

#include "door/key_reader.h"
#include "game/game.h"

namespace tovrak {

// The read every prompt of the game uses: one key, echoed in the colour the
// game's screen last chose.
inline std::string ReadKey(Game& game) {
  return game.keys.Read(game.session, {.echoColour = std::exchange(game.echoColour, 15)});
}

}  // namespace tovrak
