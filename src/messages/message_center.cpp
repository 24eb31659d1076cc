#include "messages/message_center.h"

#include "screen/clear_to_eol.h"
#include "screen/display_text.h"
#include "messages/message_file.h"
#include "messages/message_prompts.h"
#include "messages/message_session.h"
#include "messages/read_messages.h"
#include "messages/send_message.h"

namespace tovrak {

int CountWaitingMessages(Game& game) {
  ClearToEol(game.door.out, 22, 1, 0);
  DisplayText(game.door.out, "Checking For Messages.....", {.fg = 15, .row = 22, .centre = true});
  const platform::RecordFile file = OpenMessageFile(game.door.run.clock);
  return CountWaitingIn(file, CallerName(game), LocalBbs(game));
}

void RunMessageCenter(Game& game) {
  MessageSession session;
  while (true) {
    ClearScreen(game.door.out, 0);
    session.replyMode = false;
    const bool waiting = game.waitingCount > 0;
    const std::string menu = std::string("(}") + (waiting ? "R" : " ") +
                             "})ead Your Messages   (}S})end Message   (}Q})uit  ";
    DisplayText(game.door.out, menu, {.fg = 11, .row = 12, .centre = true, .colourCodes = true});
    const std::string key = ReadOneKey(game);
    if (key == "R" && waiting) ReadMessages(game, session);
    if (key == "S") SendMessage(game, session);
    if (key == "Q") return;
  }
}

}  // namespace tovrak
