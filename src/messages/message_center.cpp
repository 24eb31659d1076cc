/*
 * Counts the messages waiting for the caller and runs the message center's menu loop.
 * CountWaitingMessages opens the message file and counts the unread records addressed to the
 * caller's name on this BBS. RunMessageCenter then repeats the menu until Q, and one MessageVisit
 * is shared between reading and sending so that a reply can use the message just read.
 */
#include "messages/message_center.h"

#include <algorithm>

#include "screen/clear_to_eol.h"
#include "screen/display_text.h"
#include "formats/messages/message_file.h"
#include "messages/message_prompts.h"
#include "messages/message_visit.h"
#include "messages/read_messages.h"
#include "messages/send_message.h"

namespace tovrak {

int CountWaitingMessages(Output& out, RunState& run, const GameOptions& options) {
  ClearToEol(out, 22, 1, 0);
  DisplayText(out, "Checking For Messages.....", {.fg = 15, .row = 22, .centre = true});
  const platform::RecordFile file = OpenMessageFile(run.clock);
  return CountWaitingIn(file, CallerName(options), LocalBbs(run));
}

int RunMessageCenter(Session& session, KeyReader& keys, const GameOptions& options, int waitingCount,
                     const RecipientFinder& findRecipient) {
  MessageVisit visit{.findRecipient = findRecipient};
  while (true) {
    ClearScreen(session.out, 0);
    // Reply mode is cleared each time the menu is shown, so a reply left from an earlier read
    // never redirects a plain send.
    visit.replyMode = false;
    const bool waiting = waitingCount > 0;
    const std::string menu = std::string("(}") + (waiting ? "R" : " ") +
                             "})ead Your Messages   (}S})end Message   (}Q})uit  ";
    DisplayText(session.out, menu, {.fg = 11, .row = 12, .centre = true, .colourCodes = true});
    const std::string key = ReadOneKey(session, keys);
    // ReadMessages returns how many messages were read; the count is clamped so that it never goes
    // below 0.
    if (key == "R" && waiting) waitingCount = std::max(0, waitingCount - ReadMessages(session, keys, options, visit));
    if (key == "S") SendMessage(session, keys, options, visit);
    if (key == "Q") return waitingCount;
  }
}

}  // namespace tovrak
