#include "messages/send_message.h"

#include <cstdio>
#include <optional>
#include <string>

#include "screen/clear_to_eol.h"
#include "screen/display_text.h"
#include "door/input_line.h"
#include "core/league_name.h"
#include "core/text_util.h"
#include "messages/draw_input_field.h"
#include "messages/message_file.h"
#include "messages/message_prompts.h"
#include "messages/wrap_text.h"

namespace tovrak {

namespace {

constexpr int kTextLength = 560;

struct Draft {
  std::string toName;
  std::string toBbs;
  std::string subject;
  int textRow = 4;
};

// A name from a file as it is shown: control characters blanked.
std::string Shown(const std::string& text) { return BlankControls(TrimRight(text)); }

void ShowReplyHeader(Door& door, const MessageSession& session, Draft& draft) {
  DisplayText(door.out, "  To: {" + Shown(session.replyTo) + "{, " + Shown(session.replyBbs),
              {.fg = 11, .row = 1, .col = 1, .colourCodes = true});
  DisplayText(door.out, "Subj: {" + Shown(session.replySubject) + "{", {.fg = 11, .row = 2, .col = 1, .colourCodes = true});
  for (size_t line = 0; line < kMessageLines; ++line) {
    DisplayText(door.out, BlankControls(session.replyLines[line]), {.fg = 14, .row = 5 + static_cast<int>(line), .col = 1});
  }
  draft = {.toName = session.replyTo, .toBbs = session.replyBbs, .subject = session.replySubject, .textRow = 13};
}

// Steps of a new message before its text: the recipient, looked up, and the
// subject. False when the caller gives up or the recipient is unknown.
bool AskRecipientAndSubject(Door& door, KeyReader& keys, const RecipientFinder& findRecipient, Draft& draft) {
  DisplayText(door.out, "  To: ", {.fg = 11, .row = 1, .col = 1});
  draft.toName = ReadText(door, keys, 25, 14);
  if (draft.toName.empty()) return false;
  const std::optional<Recipient> recipient = findRecipient(draft.toName);
  if (!recipient) {
    DisplayText(door.out, " Not a Current Player ", {.fg = 15, .bg = 4, .row = 12, .centre = true});
    PressEnter(door);
    return false;
  }
  draft.toName = recipient->name;
  draft.toBbs = recipient->bbs;
  DisplayText(door.out, "Subj: ", {.fg = 11, .row = 2, .col = 1});
  draft.subject = ReadText(door, keys, 35, 14);
  return !draft.subject.empty();
}

std::string EnterText(Door& door, KeyReader& keys, int textRow) {
  DisplayText(door.out, " Word Wrap in effect... Press ENTER When Finished! ",
              {.fg = 15, .bg = 1, .row = 23, .centre = true});
  DrawInputField(door.out, 0, kTextLength, textRow, 1, 7);
  // A message takes longer to type than a key: the longest wait, from now on.
  keys.longestKeyWait = true;
  return ReadText(door, keys, kTextLength, 11, true);
}

bool ChooseSave(Door& door, KeyReader& keys) {
  while (true) {
    ClearToEol(door.out, 22, 1, 0);
    DisplayText(door.out, "(}S})ave   OR   (}A})bort", {.fg = 14, .row = 22, .centre = true, .colourCodes = true});
    const std::string key = ReadOneKey(door, keys);
    if (key == "S") return true;
    if (key == "A") return false;
  }
}

std::string Today(const Run& run) {
  const platform::WallTime now = run.clock.Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month % 100, now.day % 100, now.year % 10000);
  return text;
}

MessageRecord BuildMessage(const Run& run, const GameOptions& options, const Draft& draft, const std::string& text) {
  MessageRecord record{.readFlag = 0,
                       .toName = draft.toName,
                       .fromName = LeagueName(CallerName(options)),
                       .msgDate = Today(run),
                       .fromBbs = LocalBbs(run),
                       .toBbs = draft.toBbs,
                       .lines = WrapText(text),
                       .subject = draft.subject};
  record.checkSum = MessageCheckSum(ToUpper(options.playerName), record);
  return record;
}

}  // namespace

void SendMessage(Door& door, KeyReader& keys, const GameOptions& options, MessageSession& session,
                 platform::RecordFile* openFile) {
  ClearScreen(door.out, 0);
  Draft draft;
  const bool reply = session.replyMode && openFile != nullptr;
  if (reply) {
    ShowReplyHeader(door, session, draft);
  } else if (!AskRecipientAndSubject(door, keys, session.findRecipient, draft)) {
    return;
  }
  const std::string text = EnterText(door, keys, draft.textRow);
  if (!ChooseSave(door, keys)) return;
  const MessageRecord record = BuildMessage(door.run, options, draft, text);
  if (reply) {
    session.replyMode = false;
    SaveMessage(door.run, *openFile, record);
    return;
  }
  platform::RecordFile file = OpenMessageFile(door.run.clock);
  SaveMessage(door.run, file, record);
}

}  // namespace tovrak
