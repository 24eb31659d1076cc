#include "door/status_line.h"

#include <cstdio>
#include <string>

#include "door/status_rows.h"
#include "door/sysop_keys.h"
#include "door/time_ops.h"

namespace tovrak {

// The caller record's time values, as the run's clock answers them now.
void ComputeMinutes(RunState& run) {
  CallerInfo& info = run.info;
  info.nowMinute = static_cast<int16_t>(run.time.CurrentMinute());
  info.minutesUsed = static_cast<int16_t>(run.time.MinutesUsed());
  int onCall = info.nowMinute - info.callTimeMinute;
  while (onCall < 0) onCall += 1440;
  info.minutesOnCall = static_cast<int16_t>(onCall);
  info.minutesRemaining = static_cast<int16_t>(run.time.MinutesLeft());
}

namespace {

std::string RightAligned(long value, int width) {
  char text[24];
  std::snprintf(text, sizeof text, "%*ld", width, value);
  return text;
}

// A minute count ending at column 73: "###" from column 71, above 999 "####"
// from column 70 (and a fifth digit from 69 rather than over the next field).
void PutMinutes(Output& out, int row, int value) {
  const int width = value > 9999 ? 5 : value > 999 ? 4 : 3;
  PutCells(out, row, 74 - width, RightAligned(value, width));
}

// The texts below are built by appending: GCC's -Wrestrict misreads
// "literal" + std::to_string(...) and insertions into a number's digits.

std::string WithThousands(int32_t value) {
  const std::string digits = std::to_string(value);
  const size_t sign = digits[0] == '-' ? 1 : 0;
  std::string text = digits.substr(0, sign);
  for (size_t i = sign; i < digits.size(); ++i) {
    if (i > sign && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// "Times On=" takes the width of its number; a one-digit count has the blank
// before and after it that a printed number has.
std::string TimesOnText(int32_t timesOn) {
  if (timesOn > 999) return WithThousands(timesOn);
  if (timesOn > 9) return std::to_string(timesOn);
  std::string text = timesOn < 0 ? "" : " ";
  return text.append(std::to_string(timesOn)).append(" ");
}

// The sysop's net change of the level this run: 0, +2, -1.
std::string LevelChangeText(int32_t change) {
  std::string text = change > 0 ? "+" : "";
  return text.append(std::to_string(change));
}

void DrawCallerRow(Output& out, const RunState& run) {
  const CallerInfo& info = run.info;
  const int nodeEnd = OpenStatusRows(out, info.nodeNumber);
  const std::string corrected = out.HasCaller() && info.errorCorrected ? "E" : "";
  const int cursor = PutCells(out, 24, nodeEnd, "(" + info.connectText + corrected + ") " + info.userName);
  const std::string title = run.doorName + run.versionText;
  int titleCol = (79 - static_cast<int>(title.size())) / 2;
  if (titleCol < 1) titleCol = 1;
  if (cursor > titleCol) titleCol = cursor + 2;
  PutCells(out, 24, titleCol, title);
  PutMinutes(out, 24, info.minutesOnCall);
  if (IsPcboardKind(info.dropFileKind)) PutCells(out, 24, 74, info.sysopNext, kStatusBlinkAttr);
  PutCells(out, 24, 75, info.callTimeText);
}

void DrawAccountRow(Output& out, const RunState& run) {
  const CallerInfo& info = run.info;
  PutCells(out, 25, 1, info.ansiOn ? "G" : "A");
  PutCells(out, 25, 3, std::string("(").append(info.lastCallDate).append(")  "));
  PutCells(out, 25, 15,
           std::string("Sec(").append(LevelChangeText(run.levelAdjust)).append(")=").append(
               std::to_string(info.securityLevel)));
  const int after = PutCells(out, 25, 27, "Times On=" + TimesOnText(info.timesOn));
  PutCells(out, 25, after, "  Up:Dn=" + std::to_string(info.uploads) + ":" + std::to_string(info.downloads));
  const SysopKeyRow& help = SysopKeyOf(SysopKeyCode::kHome);
  PutCells(out, 25, 60, std::string(help.label) + "=" + std::string(help.help));
  PutMinutes(out, 25, info.minutesRemaining);
  PutCells(out, 25, 75, ClockTime(run));
}
}  // namespace

void StatusLine(Session& session) {
  ComputeMinutes(session.run);
  // Only the display switch itself turns the sysop's terminal on or off: a
  // switch here, at a periodic refresh, would throw away output not yet drawn.
  if (!session.run.info.localScreenOn) return;
  session.in.helpShown = false;
  DrawCallerRow(session.out, session.run);
  DrawAccountRow(session.out, session.run);
  CloseStatusRows(session.out);
}

}  // namespace tovrak
