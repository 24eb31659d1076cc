#include "messages/message_prompts.h"

#include "core/text_util.h"

namespace tovrak {

std::string ReadOneKey(Door& door, KeyReader& keys) { return keys.Read(door); }

std::string ReadText(Door& door, KeyReader& keys, int maxLen, int colour, bool keepCase) {
  return keys.Read(door, {.maxLen = maxLen, .echoColour = colour, .keepCase = keepCase});
}

std::string CallerName(const GameOptions& options) { return TrimRight(ToUpper(options.playerName)); }

std::string LocalBbs(const Run& run) { return TrimRight(run.info.bbsName); }

}  // namespace tovrak
