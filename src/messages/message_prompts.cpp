/*
 * Thin wrappers over KeyReader for the message center, and the caller's name in capitals and the
 * BBS name, both with trailing blanks trimmed so they compare with stored fields.
 */
#include "messages/message_prompts.h"

#include "core/text_util.h"

namespace tovrak {

std::string ReadOneKey(Session& session, KeyReader& keys) { return keys.Read(session); }

std::string ReadText(Session& session, KeyReader& keys, int maxLen, int colour, bool keepCase) {
  return keys.Read(session, {.maxLen = maxLen, .echoColour = colour, .keepCase = keepCase});
}

std::string CallerName(const GameOptions& options) { return TrimRight(ToUpper(options.playerName)); }

std::string LocalBbs(const RunState& run) { return TrimRight(run.info.bbsName); }

}  // namespace tovrak
