#include "game/game.h"

#include <exception>

namespace tovrak {

void LeaveDoor(const Game& game) {
  game.leaveDoor();
  // The steps end in ExitDoor's run-end exception; coming back is a wiring fault.
  std::terminate();
}

}  // namespace tovrak
