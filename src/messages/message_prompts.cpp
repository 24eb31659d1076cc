#include "messages/message_prompts.h"

#include "core/text_util.h"

namespace tovrak {

std::string ReadOneKey(Door& door, KeyReader& keys) {
  keys.readMaxLen = 1;
  return keys.Read(door);
}

std::string ReadText(Door& door, KeyReader& keys, int maxLen, int colour, bool keepCase) {
  keys.readMaxLen = maxLen;
  keys.echoColour = colour;
  keys.keepCase = keepCase;
  std::string text = keys.Read(door);
  keys.readMaxLen = 1;
  return text;
}

std::string CallerName(const GameOptions& options) { return TrimRight(ToUpper(options.playerName)); }

std::string LocalBbs(const Run& run) { return TrimRight(run.info.bbsName); }

}  // namespace tovrak
