#include "door/sysop_chat.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "screen/display_text.h"
#include "door/input_line.h"
#include "door/interrupted_screen.h"
#include "door/output_path.h"
#include "door/status_line.h"
#include "door/status_rows.h"
#include "door/sysop_pause.h"
#include "door/time_ops.h"

namespace tovrak {

namespace {
// One chat line: no length limit, no time-out, echoed in light green, word
// wrap at column 80.
const InputOptions kChatLine = {.maxLen = 0, .timeOut = 0, .echoFg = 10, .echoBg = 0, .autoReturn = 1,
                                .prompt = "", .promptFg = 11, .echo = 1};

void ChatLines(Door& door) {
  do {
    door.console.Screen().MoveCursor(door.CurRow, door.CurCol);
    InputLine(door, kChatLine);
  } while (door.InputText != "\x1b");
}

// The chat's minutes come off the time the sysop has taken, so the caller
// loses none of it. Counted on the run's clock, as the minutes used are.
void GiveChatTimeBack(Door& door, int startMinute) {
  const int chatMinutes = CurrentRunMinute(door) - startMinute;
  const int adjust = std::max<int>(door.info.sysopTimeAdjust - chatMinutes, INT16_MIN);
  door.info.sysopTimeAdjust = static_cast<int16_t>(adjust);
  StatusLine(door);
}
}  // namespace

void SysopChat(Door& door) {
  const SysopPause pause(door);
  const bool savedScreenOn = door.info.localScreenOn;
  door.info.localScreenOn = true;
  door.console.SetDisplayOn(true);
  InterruptedScreen saved(door);

  ClearScreen(door, 0);
  DisplayText(door, "Sysop CHAT active at " + ClockTime(door), {.fg = 15, .newLine = 1});
  const int startMinute = CurrentRunMinute(door);
  door.InChat = true;
  door.CurRow = 3;
  door.CurCol = 1;
  ChatLines(door);

  door.InputText.clear();
  NewLines(door, 2);
  DisplayText(door, "Sysop CHAT ended at " + ClockTime(door), {.fg = 15, .newLine = 1});
  door.InChat = false;
  // The display as it was before the chat, on the sysop's terminal too: F9
  // may have switched it during the chat.
  door.info.localScreenOn = savedScreenOn;
  door.console.SetDisplayOn(savedScreenOn);
  GiveChatTimeBack(door, startMinute);
  saved.Restore();
}

}  // namespace tovrak
