/*
 * Builds and saves one message record. SendMessage clears the screen, then fills a Draft either
 * from the visit's reply fields, which it also shows, or by asking the caller for a recipient and
 * a subject. It then reads the text as one line, asks whether to save, and builds the record with
 * wrapped lines, the date and a checksum. The Draft carries the recipient, the subject and the row
 * where typing starts from the header step to the text and save steps.
 */
#include "messages/send_message.h"

#include <cstdio>
#include <optional>
#include <string>

#include "core/league_name.h"
#include "core/text_util.h"
#include "door/input_line.h"
#include "door/local_message.h"
#include "formats/messages/message_file.h"
#include "messages/message_prompts.h"
#include "messages/wrap_text.h"
#include "screen/clear_to_eol.h"
#include "screen/display_text.h"

namespace tovrak {

namespace {

// The longest text the caller may type as one line, and the length of the field drawn for it;
// WrapText later breaks it into the record's lines.
constexpr int kTextLength = 560;

struct Draft {
  std::string toName;
  std::string toBbs;
  std::string subject;
  // Row 4 sits below the To and Subj prompts of a new message; a reply sets 13, leaving row 12
  // blank below the quoted lines.
  int textRow = 4;
};

// A name from a file as it is shown: control characters blanked.
std::string Shown(const std::string& text) { return BlankControls(TrimRight(text)); }

// The quoted lines of the message being answered fill rows 5 to 11, with only control characters
// blanked, not trimmed. The draft keeps the raw names and subject, not the shown ones.
void ShowReplyHeader(Session& session, const MessageVisit& visit, Draft& draft) {
  DisplayText(session.out, "  To: {" + Shown(visit.replyTo) + "{, " + Shown(visit.replyBbs),
              {.fg = 11, .row = 1, .col = 1, .colourCodes = true});
  DisplayText(session.out, "Subj: {" + Shown(visit.replySubject) + "{", {.fg = 11, .row = 2, .col = 1, .colourCodes = true});
  for (size_t line = 0; line < kMessageLines; ++line) {
    DisplayText(session.out, BlankControls(visit.replyLines[line]), {.fg = 14, .row = 5 + static_cast<int>(line), .col = 1});
  }
  draft = {.toName = visit.replyTo, .toBbs = visit.replyBbs, .subject = visit.replySubject, .textRow = 13};
}

// Steps of a new message before its text: the recipient, looked up, and the
// subject. False when the caller gives up or the recipient is unknown.
bool AskRecipientAndSubject(Session& session, KeyReader& keys, const RecipientFinder& findRecipient, Draft& draft) {
  DisplayText(session.out, "  To: ", {.fg = 11, .row = 1, .col = 1});
  // An empty name gives up at once, before any lookup.
  draft.toName = ReadText(session, keys, 25, 14);
  if (draft.toName.empty()) return false;
  const std::optional<Recipient> recipient = findRecipient(draft.toName);
  if (!recipient) {
    DisplayText(session.out, " Not a Current Player ", {.fg = 15, .bg = 4, .row = 12, .centre = true});
    PressEnter(session);
    return false;
  }
  // The finder's name and BBS replace what was typed, so the record holds the recipient as the
  // finder returns it.
  draft.toName = recipient->name;
  draft.toBbs = recipient->bbs;
  DisplayText(session.out, "Subj: ", {.fg = 11, .row = 2, .col = 1});
  draft.subject = ReadText(session, keys, 35, 14);
  // An empty subject also abandons the message.
  return !draft.subject.empty();
}

std::string EnterText(Session& session, KeyReader& keys, int textRow) {
  DisplayText(session.out, " Word Wrap in effect... Press ENTER When Finished! ",
              {.fg = 15, .bg = 1, .row = 23, .centre = true});
  // Code 0 makes the field a row of the default fill character.
  DrawInputField(session.out, 0, kTextLength, textRow, 1, 7);
  // A message takes longer to type than a key: the longest wait, from now on.
  keys.longestKeyWait = true;
  return ReadText(session, keys, kTextLength, 11, true);
}

bool ChooseSave(Session& session, KeyReader& keys) {
  // Row 22 is cleared and the prompt drawn again on each pass, and any key but S or A is ignored.
  while (true) {
    ClearToEol(session.out, 22, 1, 0);
    DisplayText(session.out, "(}S})ave   OR   (}A})bort", {.fg = 14, .row = 22, .centre = true, .colourCodes = true});
    const std::string key = ReadOneKey(session, keys);
    if (key == "S") return true;
    if (key == "A") return false;
  }
}

std::string Today(const RunState& run) {
  const platform::WallTime now = run.clock.Now();
  char text[16];
  // The remainders keep each field within its width, so the text always fits the buffer: 14 March
  // 2026 gives "03-14-2026".
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month % 100, now.day % 100, now.year % 10000);
  return text;
}

MessageRecord BuildMessage(const RunState& run, const GameOptions& options, const Draft& draft, const std::string& text) {
  MessageRecord record{.readFlag = 0,
                       .toName = draft.toName,
                       .fromName = LeagueName(CallerName(options)),
                       .msgDate = Today(run),
                       .fromBbs = LocalBbs(run),
                       .toBbs = draft.toBbs,
                       .lines = WrapText(text),
                       .subject = draft.subject};
  // The checksum is computed last, over the record with every other field already set, and keyed
  // on the upper-cased player name.
  record.checkSum = MessageCheckSum(ToUpper(options.playerName), record);
  return record;
}

// Saves `record`; a part of a record at the file's end is cut off first and
// the sysop told.
void Save(const RunState& run, platform::RecordFile& file, const MessageRecord& record) {
  SaveMessage(file, record, [&run](platform::RecordFile& held) { MendRecordFile(run, held); });
}

}  // namespace

void SendMessage(Session& session, KeyReader& keys, const GameOptions& options, MessageVisit& visit,
                 platform::RecordFile* openFile) {
  ClearScreen(session.out, 0);
  Draft draft;
  // Reply mode without an open file falls through to the new-message path and asks for a
  // recipient.
  const bool reply = visit.replyMode && openFile != nullptr;
  if (reply) {
    ShowReplyHeader(session, visit, draft);
  } else if (!AskRecipientAndSubject(session, keys, visit.findRecipient, draft)) {
    return;
  }
  const std::string text = EnterText(session, keys, draft.textRow);
  if (!ChooseSave(session, keys)) return;
  const MessageRecord record = BuildMessage(session.run, options, draft, text);
  if (reply) {
    // Reply mode is cleared only once a reply is saved; an abort returns above with it still set.
    visit.replyMode = false;
    Save(session.run, *openFile, record);
    return;
  }
  platform::RecordFile file = OpenMessageFile(session.run.clock);
  Save(session.run, file, record);
}

void DrawInputField(Output& out, int charCode, int count, int row, int column, int colour) {
  const int code = charCode == 0 ? 254 : charCode;
  // A negative count draws an empty field, and only the low byte of the code is drawn.
  const std::string field(static_cast<size_t>(count > 0 ? count : 0), static_cast<char>(code & 0xFF));
  DisplayText(out, field, {.fg = colour, .row = row, .col = column});
  DisplayText(out, "", {.fg = colour, .row = row, .col = column});
}

}  // namespace tovrak
