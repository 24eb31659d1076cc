#include "game/read_key.h"

#include "door/input_line.h"
#include "core/text_util.h"

namespace tovrak {

int32_t KeyWaitSeconds(const Game& game) {
  return game.longestKeyWait ? kLongestKeyWaitSeconds : game.options.idleSeconds;
}

std::string ReadKey(Game& game) {
  Door& door = game.door;
  FlushInput(door, 0);
  // The echo's background 9 is no background colour: it shows as black.
  InputLine(door, {.maxLen = game.readMaxLen, .timeOut = KeyWaitSeconds(game), .echoFg = game.echoColour,
                   .echoBg = 9, .autoReturn = true, .promptFg = 0, .promptBg = 0, .echo = true});
  if (door.InputText == "-1") LeaveDoor(game);
  std::string answer = game.keepCase ? door.InputText : ToUpper(door.InputText);
  game.keepCase = false;
  game.echoColour = 15;
  return answer;
}

}  // namespace tovrak
