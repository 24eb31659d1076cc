// Where a play's menu gets its key: the game's one-key read, or a script of
// keys in tests (the one-key read discards what was typed before it starts).
#pragma once

#include <functional>
#include <string>

#include "game/game.h"

namespace tovrak {

using KeySource = std::function<std::string(Game&)>;

}  // namespace tovrak
