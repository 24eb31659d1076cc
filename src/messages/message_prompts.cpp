#include "messages/message_prompts.h"

#include "core/text_util.h"
#include "game/read_key.h"

namespace tovrak {

std::string ReadOneKey(Game& game) {
  game.readMaxLen = 1;
  return ReadKey(game);
}

std::string ReadText(Game& game, int maxLen, int colour, bool keepCase) {
  game.readMaxLen = maxLen;
  game.echoColour = colour;
  game.keepCase = keepCase;
  std::string text = ReadKey(game);
  game.readMaxLen = 1;
  return text;
}

std::string CallerName(const Game& game) { return TrimRight(ToUpper(game.options.playerName)); }

std::string LocalBbs(const Game& game) { return TrimRight(game.door.run.info.bbsName); }

}  // namespace tovrak
