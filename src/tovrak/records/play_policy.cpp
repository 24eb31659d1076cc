/*
 * Enforces the daily game limit and the run's time allowance, each ending the run through its own
 * screen and LeaveDoor, and appends on and off lines to a per-node usage log.
 */
#include "tovrak/records/play_policy.h"

#include <cstdio>
#include <fstream>

#include "boxit/draw_box.h"
#include "display/display_text.h"
#include "quorvax/input_line.h"
#include "quorvax/status_line.h"
#include "quorvax/text_util.h"
#include "tovrak/leave_door.h"

namespace tovrak {

namespace {
// Leading blanks trimmed, then fitted to two columns: "5" becomes " 5", anything longer than two
// characters shows as "99".
std::string LimitText(const std::string& maxGamesText) {
  std::string games = TrimLeft(maxGamesText);
  if (games.size() > 2) games = "99";
  return std::string(2 - games.size(), ' ') + games;
}

// Waits up to `seconds` for a key from either side.
void WaitForAnyKey(Game& game, int seconds) {
  // One key without echo, taken at once, or nothing after `seconds`.
  InputLine(game.door, {.maxLen = 1, .timeOut = seconds, .autoReturn = 1, .echo = 0});
}
}  // namespace

// The player file is not kept yet: today's games are counted for this run.
void AdmitPlayer(Game& game) {
  CurrentPlayer& player = game.player;
  // Counted before the check, so with a maximum of 3 the fourth game of the day brings the limit
  // screen.
  player.currentTodayGames += 1;
  if (player.currentTodayGames > game.options.maxGamesPerDay) ShowGameLimitReached(game);
}

void ShowGameLimitReached(Game& game) {
  Door& door = game.door;
  ClearScreen(door, 0);
  DrawBox(door, {.top = 7, .left = 15, .bottom = 14, .right = 65, .style = 2, .borderFg = 15, .borderBg = 1,
                 .fillFg = 15, .fillBg = 4, .fillChar = 176, .shadowColour = -1, .titleFg = 0, .titleBg = 0});
  const std::string lines[] = {
      "You have  played the  maximum number  of games",
      " (" + LimitText(game.options.maxGamesText) + ")  for today.  You can play again tomorrow",
      "but in the interim,  please try the other Door",
      "programs or participate  in the message bases.",
  };
  // The four lines take rows 9 to 12 at column 18, inside the box from row 7 to 14 and column 15
  // to 65.
  int row = 9;
  for (const std::string& line : lines) DisplayText(door, line, {.fg = 15, .bg = 1, .row = row++, .col = 18});
  PressEnter(door);
  LeaveDoor(game);
}

int CheckRunTime(Game& game) {
  Door& door = game.door;
  StatusLine(door);
  int now = door.info.nowMinute;
  // A run across midnight: start minute 1430 and now 10 become 1450, so 20 minutes have elapsed.
  if (now < game.options.runStartMinute) now += 1440;
  const int elapsed = now - game.options.runStartMinute;
  if (elapsed < game.options.runMinutes) {
    const int left = game.options.runMinutes - elapsed;
    return left >= 100 ? 99 : left;
  }
  ClearScreen(door, 0);
  DisplayText(door, " Your  Game  Time  Has  Expired ! ", {.fg = 7, .bg = 1, .row = 10, .col = 24});
  DisplayText(door, " Thank  You  For  Playing         ", {.fg = 7, .bg = 1, .row = 12, .col = 28});
  DisplayText(door, " Please  Come  Back  Soon         ", {.fg = 7, .bg = 1, .row = 14, .col = 28});
  // The screen stays up to five seconds, or until a key.
  WaitForAnyKey(game, 5);
  LeaveDoor(game);
}

void WriteUsageLog(Game& game, const std::string& state) {
  // Kept only when the option is "Y" in either case.
  if (ToUpper(game.options.usageLog) != "Y") return;
  const platform::WallTime now = game.door.clock.Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d", now.month, now.day, now.year, now.hour,
                now.minute, now.second);
  // Appended to USAGE plus the node number, USAGE3 for node 3, with CR LF line ends.
  std::ofstream log("USAGE" + std::to_string(game.door.info.nodeNumber), std::ios::app | std::ios::binary);
  log << "(" << state << ") " << game.options.playerName << ": " << stamp << "\r\n";
  // An OFF line is followed by a line of 79 dashes closing the visit.
  if (state == "OFF") log << std::string(79, '-') << "\r\n";
}

}  // namespace tovrak
