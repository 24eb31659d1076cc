#include "messages/send_message.h"

#include <cstdio>
#include <optional>
#include <string>

#include "screen/clear_to_eol.h"
#include "screen/display_text.h"
#include "door/input_line.h"
#include "core/text_util.h"
#include "messages/draw_input_field.h"
#include "messages/league_recipient.h"
#include "messages/message_file.h"
#include "messages/message_prompts.h"
#include "messages/wrap_text.h"
#include "records/player_file.h"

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

void ShowReplyHeader(Game& game, const MessageSession& session, Draft& draft) {
  Door& door = game.door;
  DisplayText(door.out, "  To: {" + Shown(session.replyTo) + "{, " + Shown(session.replyBbs),
              {.fg = 11, .row = 1, .col = 1, .colourCodes = true});
  DisplayText(door.out, "Subj: {" + Shown(session.replySubject) + "{", {.fg = 11, .row = 2, .col = 1, .colourCodes = true});
  for (size_t line = 0; line < kMessageLines; ++line) {
    DisplayText(door.out, BlankControls(session.replyLines[line]), {.fg = 14, .row = 5 + static_cast<int>(line), .col = 1});
  }
  draft = {.toName = session.replyTo, .toBbs = session.replyBbs, .subject = session.replySubject, .textRow = 13};
}

// The player file has the player: the local BBS is the recipient's.
bool InPlayerFile(platform::Clock& clock, const std::string& toName) {
  const platform::RecordFile file = OpenPlayerFile(clock);
  const int64_t count = file.RecordCount();
  for (int64_t number = 1; number <= count; ++number) {
    if (TrimRight(ToUpper(ReadPlayerRecord(file, number).playerName)) == TrimRight(toName)) return true;
  }
  return false;
}

// The recipient's BBS: from the league file when the league is on, else the
// local BBS for a player of the player file.
std::optional<std::string> FindRecipient(Game& game, const std::string& toName) {
  if (game.options.interBbsEnabled) return ChooseLeagueRecipient(game, toName);
  if (InPlayerFile(game.door.run.clock, toName)) return LocalBbs(game);
  return std::nullopt;
}

// Steps of a new message before its text: the recipient, looked up, and the
// subject. False when the caller gives up or the recipient is unknown.
bool AskRecipientAndSubject(Game& game, Draft& draft) {
  Door& door = game.door;
  DisplayText(door.out, "  To: ", {.fg = 11, .row = 1, .col = 1});
  draft.toName = ReadText(game, 25, 14);
  if (draft.toName.empty()) return false;
  const std::optional<std::string> toBbs = FindRecipient(game, draft.toName);
  if (!toBbs) {
    DisplayText(door.out, " Not a Current Player ", {.fg = 15, .bg = 4, .row = 12, .centre = true});
    PressEnter(door);
    return false;
  }
  draft.toBbs = *toBbs;
  DisplayText(door.out, "Subj: ", {.fg = 11, .row = 2, .col = 1});
  draft.subject = ReadText(game, 35, 14);
  return !draft.subject.empty();
}

std::string EnterText(Game& game, int textRow) {
  DisplayText(game.door.out, " Word Wrap in effect... Press ENTER When Finished! ",
              {.fg = 15, .bg = 1, .row = 23, .centre = true});
  DrawInputField(game.door.out, 0, kTextLength, textRow, 1, 7);
  // A message takes longer to type than a key: the longest wait, from now on.
  game.longestKeyWait = true;
  return ReadText(game, kTextLength, 11, true);
}

bool ChooseSave(Game& game) {
  while (true) {
    ClearToEol(game.door.out, 22, 1, 0);
    DisplayText(game.door.out, "(}S})ave   OR   (}A})bort", {.fg = 14, .row = 22, .centre = true, .colourCodes = true});
    const std::string key = ReadOneKey(game);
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

MessageRecord BuildMessage(const Game& game, const Draft& draft, const std::string& text) {
  MessageRecord record{.readFlag = 0,
                       .toName = draft.toName,
                       .fromName = CallerName(game),
                       .msgDate = Today(game.door.run),
                       .fromBbs = LocalBbs(game),
                       .toBbs = draft.toBbs,
                       .lines = WrapText(text),
                       .subject = draft.subject};
  record.checkSum = MessageCheckSum(ToUpper(game.options.playerName), record);
  return record;
}

}  // namespace

void SendMessage(Game& game, MessageSession& session, platform::RecordFile* openFile) {
  ClearScreen(game.door.out, 0);
  Draft draft;
  const bool reply = session.replyMode && openFile != nullptr;
  if (reply) {
    ShowReplyHeader(game, session, draft);
  } else if (!AskRecipientAndSubject(game, draft)) {
    return;
  }
  const std::string text = EnterText(game, draft.textRow);
  if (!ChooseSave(game)) return;
  const MessageRecord record = BuildMessage(game, draft, text);
  if (reply) {
    session.replyMode = false;
    SaveMessage(*openFile, record);
    return;
  }
  platform::RecordFile file = OpenMessageFile(game.door.run.clock);
  SaveMessage(file, record);
}

}  // namespace tovrak
