#include "messages/message_center.h"

#include <algorithm>

#include "screen/clear_to_eol.h"
#include "screen/display_text.h"
#include "messages/message_file.h"
#include "messages/message_prompts.h"
#include "messages/message_session.h"
#include "messages/read_messages.h"
#include "messages/send_message.h"

namespace tovrak {

int CountWaitingMessages(Output& out, Run& run, const GameOptions& options) {
  ClearToEol(out, 22, 1, 0);
  DisplayText(out, "Checking For Messages.....", {.fg = 15, .row = 22, .centre = true});
  const platform::RecordFile file = OpenMessageFile(run.clock);
  return CountWaitingIn(file, CallerName(options), LocalBbs(run));
}

int RunMessageCenter(Door& door, KeyReader& keys, const GameOptions& options, int waitingCount,
                     const RecipientFinder& findRecipient) {
  MessageSession session{.findRecipient = findRecipient};
  while (true) {
    ClearScreen(door.out, 0);
    session.replyMode = false;
    const bool waiting = waitingCount > 0;
    const std::string menu = std::string("(}") + (waiting ? "R" : " ") +
                             "})ead Your Messages   (}S})end Message   (}Q})uit  ";
    DisplayText(door.out, menu, {.fg = 11, .row = 12, .centre = true, .colourCodes = true});
    const std::string key = ReadOneKey(door, keys);
    if (key == "R" && waiting) waitingCount = std::max(0, waitingCount - ReadMessages(door, keys, options, session));
    if (key == "S") SendMessage(door, keys, options, session);
    if (key == "Q") return waitingCount;
  }
}

}  // namespace tovrak
