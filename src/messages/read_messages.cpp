#include "messages/read_messages.h"

#include <algorithm>
#include <optional>

#include "screen/display_text.h"
#include "core/text_util.h"
#include "formats/messages/message_file.h"
#include "messages/message_prompts.h"
#include "messages/send_message.h"

namespace tovrak {

namespace {

// A field from the file as it is shown: control characters blanked.
std::string Shown(const std::string& text) { return BlankControls(TrimRight(text)); }

void ShowMessage(Output& out, const MessageRecord& message) {
  ClearScreen(out, 0);
  DisplayText(out, "  To: {" + Shown(message.toName) + ", " + Shown(message.toBbs) + "{",
              {.fg = 10, .row = 1, .col = 1, .colourCodes = true});
  DisplayText(out, "From: {" + Shown(message.fromName) + ", " + Shown(message.fromBbs) + "{",
              {.fg = 15, .row = 2, .col = 1, .colourCodes = true});
  DisplayText(out, "Date: {" + Shown(message.msgDate) + "{", {.fg = 10, .row = 3, .col = 1, .colourCodes = true});
  DisplayText(out, "Subj: {" + Shown(message.subject) + "{", {.fg = 15, .row = 4, .col = 1, .colourCodes = true});
  for (size_t line = 0; line < kMessageLines; ++line) {
    DisplayText(out, Shown(message.lines[line]), {.fg = 15, .row = 7 + static_cast<int>(line), .col = 1});
  }
}

// Shows the message and asks what next; on "R" the visit is set to reply.
void OfferReply(Session& session, KeyReader& keys, const MessageRecord& message, MessageVisit& visit) {
  ShowMessage(session.out, message);
  DisplayText(session.out, "({R{)eply to Message   ({ENTER{) for Next Message",
              {.fg = 12, .row = 20, .centre = true, .colourCodes = true});
  if (ReadOneKey(session, keys) != "R") return;
  visit = {.replyMode = true,
             .replyTo = message.fromName,
             .replyBbs = message.fromBbs,
             .replySubject = message.subject,
             .replyLines = message.lines};
}

}  // namespace

int ReadMessages(Session& session, KeyReader& keys, const GameOptions& options, MessageVisit& visit) {
  platform::RecordFile file = OpenMessageFile(session.run.clock);
  const std::string name = CallerName(options);
  const std::string bbs = LocalBbs(session.run);
  // Replies saved while reading past the last record wait for the next visit.
  const int64_t count = file.RecordCount();
  int shown = 0;
  for (int64_t number = 1; number <= count; ++number) {
    const std::optional<MessageRecord> message = ReadWaitingMessage(file, number, name, bbs);
    if (!message) continue;
    OfferReply(session, keys, *message, visit);
    MarkMessageRead(file, number);
    ++shown;
    if (visit.replyMode) SendMessage(session, keys, options, visit, &file);
    // An aborted reply must not carry over to the next message.
    visit.replyMode = false;
  }
  return shown;
}

}  // namespace tovrak
