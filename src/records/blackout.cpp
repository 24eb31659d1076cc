/*
 * Refuses callers at start-up when the time of day lies in a configured blackout period. It
 * collects the well-formed periods, writes every malformed slot to TOVRAK.LOG in one line, then
 * tests each period. The first match shows a box listing all periods, waits for Enter, closes the
 * usage log and exits the door, so nothing after it runs.
 */
#include "records/blackout.h"

#include <cstdio>
#include <vector>

#include "screen/draw_box.h"
#include "screen/display_text.h"
#include "door/exit_door.h"
#include "door/input_line.h"
#include "door/local_message.h"
#include "core/text_util.h"
#include "records/usage_log.h"

namespace tovrak {

namespace {

// 2200 gives "22:00" and 600 gives "06:00".
std::string Clock(int hhmm) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", hhmm / 100, hhmm % 100);
  return text;
}

void NoteMalformed(const RunState& run, const std::vector<std::string>& notes) {
  std::string text = "Blackout periods not of the form HHMM/HHMM, ignored:";
  for (const std::string& note : notes) text += " " + note;
  LogForSysop(run, text);
}

[[noreturn]] void TurnAway(Session& session, const GameOptions& options, PlayerFileState& records,
                           const std::vector<BlackoutPeriod>& periods) {
  ClearScreen(session.out, 0);
  DrawBox(session.out, {.top = 5, .left = 24, .bottom = 18, .right = 54, .style = 2, .borderFg = 7, .borderBg = 1,
                 .fillFg = 1, .fillBg = 4, .fillChar = 176, .shadowColour = -1, .titleFg = 0, .titleBg = 0});
  DisplayText(session.out, "This Door is Not Available", {.fg = 15, .bg = 1, .row = 8, .col = 26});
  // Period rows start at 10, so five periods end at row 14, above the line at row 16.
  int row = 10;
  for (const BlackoutPeriod& period : periods) {
    // Only the first row says "Between"; the others are indented by nine blanks so the times line
    // up.
    const std::string lead = row == 10 ? "Between  " : std::string(9, ' ');
    DisplayText(session.out, lead + Clock(period.start) + " and " + Clock(period.end),
                {.fg = 15, .bg = 1, .row = row++, .col = 27});
  }
  DisplayText(session.out, "Please Try Again Later", {.fg = 7, .bg = 1, .row = 16, .col = 28});
  PressEnter(session);
  // The usage log is closed before ExitDoor so its "OFF" entry is written.
  CloseUsageLog(session.run, options, records);
  ClearScreen(session.out, 0);
  ExitDoor(session, Farewell::kShown);
}

}  // namespace

bool InBlackout(const BlackoutPeriod& period, int hhmm) {
  // Both ends count: 900/900 covers only 900. When start is later than end, the period wraps
  // midnight: 2200/600 covers 2330 and 0.
  if (period.start <= period.end) return period.start <= hhmm && hhmm <= period.end;
  return hhmm >= period.start || hhmm <= period.end;
}

void CheckBlackout(Session& session, const GameOptions& options, PlayerFileState& records) {
  std::vector<BlackoutPeriod> periods;
  std::vector<std::string> malformed;
  // The slot number is index + 1, matching the names Blackout1..Blackout5. Slots of other kinds
  // are neither kept nor noted.
  for (size_t slot = 0; slot < options.blackoutPeriods.size(); ++slot) {
    const BlackoutSlot& read = options.blackoutPeriods[slot];
    if (read.kind == BlackoutSlotKind::kPeriod) periods.push_back(read.period);
    if (read.kind == BlackoutSlotKind::kMalformed) {
      malformed.push_back("Blackout" + std::to_string(slot + 1) + "=\"" + BlankControls(read.text) + "\"");
    }
  }
  // All malformed slots go into a single log line.
  if (!malformed.empty()) NoteMalformed(session.run, malformed);
  const platform::WallTime now = session.run.clock.Now();
  for (const BlackoutPeriod& period : periods) {
    // 13:05 becomes 1305.
    if (InBlackout(period, now.hour * 100 + now.minute)) TurnAway(session, options, records, periods);
  }
}

}  // namespace tovrak
