#pragma once

#include <string>

#include "door/key_reader.h"
#include "game/game.h"

namespace tovrak {

// The read every prompt of the game uses (ReadKey of the game's key reader).
inline std::string ReadKey(Game& game) { return game.keys.Read(game.door); }

}  // namespace tovrak
