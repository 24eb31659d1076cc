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

void ChatLines(Door& door) {
  for (;;) {
    door.out.console.Screen().MoveCursor(door.out.CurRow, door.out.CurCol);
    const InputResult input = InputLine(door, kChatLine);
    if (input.HungUp()) CarrierLost(door);
    if (input.ChatEnded()) return;
  }
}

// The chat's minutes come off the time the sysop has taken, so the caller
// loses none of it. Counted on the run's clock, as the minutes used are.
void GiveChatTimeBack(Door& door, int startMinute) {
  const int chatMinutes = door.run.time.CurrentMinute() - startMinute;
  const int adjust = std::max<int>(door.run.info.sysopTimeAdjust - chatMinutes, INT16_MIN);
  door.run.info.sysopTimeAdjust = static_cast<int16_t>(adjust);
  StatusLine(door);
}
}  // namespace

void SysopChat(Door& door) {
  const SysopPause pause(door.run, door.in);
  const bool savedScreenOn = door.run.info.localScreenOn;
  door.run.info.localScreenOn = true;
  door.out.console.SetDisplayOn(true);
  InterruptedScreen saved(door);

  ClearScreen(door.out, 0);
  DisplayText(door.out, "Sysop CHAT active at " + ClockTime(door.run), {.fg = 15, .newLine = true});
  const int startMinute = door.run.time.CurrentMinute();
  door.in.InChat = true;
  door.out.CurRow = 3;
  door.out.CurCol = 1;
  ChatLines(door);

  NewLines(door.out, 2);
  DisplayText(door.out, "Sysop CHAT ended at " + ClockTime(door.run), {.fg = 15, .newLine = true});
  door.in.InChat = false;
  // The display as it was before the chat, on the sysop's terminal too: F9
  // may have switched it during the chat.
  door.run.info.localScreenOn = savedScreenOn;
  door.out.console.SetDisplayOn(savedScreenOn);
  GiveChatTimeBack(door, startMinute);
  saved.Restore();
}

}  // namespace tovrak
