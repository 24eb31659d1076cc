/*
 * Reads one answer to a game prompt through the door's input line, and ends the door when the
 * caller waits too long.
 */
#include "game/read_key.h"

#include "door/input_line.h"
#include "core/text_util.h"

namespace tovrak {

int32_t KeyWaitSeconds(const Game& game) {
  return game.longestKeyWait ? kLongestKeyWaitSeconds : game.options.idleSeconds;
}

std::string ReadKey(Game& game) {
  Door& door = game.door;
  // Dropping pending keys first keeps earlier typing from answering this prompt.
  FlushInput(door.in, door.out, Flush::kBoth);
  // The echo's background 9 is no background colour: it shows as black.
  const InputResult input =
      InputLine(door, {.maxLen = game.readMaxLen, .timeOut = KeyWaitSeconds(game), .echoFg = game.echoColour,
                       .echoBg = 9, .autoReturn = true, .promptFg = 0, .promptBg = 0, .echo = true});
  if (input.TimedOut()) LeaveDoor(game);
  std::string answer = game.keepCase ? input.text : ToUpper(input.text);
  // keepCase and the echo colour last for one read only.
  game.keepCase = false;
  game.echoColour = 15;
  return answer;
}

}  // namespace tovrak
