#include "door/sysop_chat.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "door/carrier_watch.h"
#include "screen/display_text.h"
#include "door/input_line.h"
#include "door/interrupted_screen.h"
#include "screen/output.h"
#include "door/status_line.h"
#include "door/status_rows.h"
#include "door/sysop_pause.h"
#include "door/time_ops.h"

namespace tovrak {

namespace {
// One chat line: no length limit, no time-out, echoed in light green, word
// wrap at column 80.
const InputOptions kChatLine = {.maxLen = 0, .timeOut = 0, .echoFg = 10, .echoBg = 0, .autoReturn = true,
                                .prompt = "", .promptFg = 11, .echo = true};

void ChatLines(Session& session) {
  for (;;) {
    session.out.console.Screen().MoveCursor(session.out.CurRow, session.out.CurCol);
    const InputResult input = InputLine(session, kChatLine);
    if (input.HungUp()) CarrierLost(session);
    if (input.ChatEnded()) return;
  }
}

// The chat's minutes come off the time the sysop has taken, so the caller
// loses none of it. Counted on the run's clock, as the minutes used are.
void GiveChatTimeBack(Session& session, int startMinute) {
  const int chatMinutes = session.run.time.CurrentMinute() - startMinute;
  const int adjust = std::max<int>(session.run.info.sysopTimeAdjust - chatMinutes, INT16_MIN);
  session.run.info.sysopTimeAdjust = static_cast<int16_t>(adjust);
  StatusLine(session);
}
}  // namespace

void SysopChat(Session& session) {
  const SysopPause pause(session.run, session.in);
  const bool savedScreenOn = session.run.info.localScreenOn;
  session.run.info.localScreenOn = true;
  session.out.console.SetDisplayOn(true);
  InterruptedScreen saved(session);

  ClearScreen(session.out, 0);
  DisplayText(session.out, "Sysop CHAT active at " + ClockTime(session.run), {.fg = 15, .newLine = true});
  const int startMinute = session.run.time.CurrentMinute();
  session.in.InChat = true;
  session.out.CurRow = 3;
  session.out.CurCol = 1;
  ChatLines(session);

  NewLines(session.out, 2);
  DisplayText(session.out, "Sysop CHAT ended at " + ClockTime(session.run), {.fg = 15, .newLine = true});
  session.in.InChat = false;
  // The display as it was before the chat, on the sysop's terminal too: F9
  // may have switched it during the chat.
  session.run.info.localScreenOn = savedScreenOn;
  session.out.console.SetDisplayOn(savedScreenOn);
  GiveChatTimeBack(session, startMinute);
  saved.Restore();
}

}  // namespace tovrak
