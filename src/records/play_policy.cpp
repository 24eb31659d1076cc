#include "records/play_policy.h"

#include <algorithm>

#include "screen/draw_box.h"
#include "screen/display_text.h"
#include "door/input_line.h"
#include "core/numeric_value.h"
#include "door/status_line.h"
#include "core/text_util.h"
#include "tovrak/leave_door.h"
#include "records/player_file.h"
#include "records/player_records.h"

namespace tovrak {

namespace {

std::string LimitText(const std::string& maxGamesText) {
  std::string games = TrimLeft(maxGamesText);
  if (games.size() > 2) games = "99";
  return std::string(2 - games.size(), ' ') + games;
}

// Waits up to `seconds` for a key from either side.
void WaitForAnyKey(Game& game, int seconds) {
  InputLine(game.door, {.maxLen = 1, .timeOut = seconds, .autoReturn = true, .echo = false});
}

// Stores the counted game, works out the carry-over and tests the limit.
bool StoreAndTest(Game& game, platform::RecordFile& file) {
  PlayerRecord& record = game.records.buffer;
  StoreCallerRecord(game, file);
  ApplyCarryOver(game, record);
  return record.todayGames <= game.options.maxGamesPerDay;
}

// Counts the game in the caller's record, which is in the buffer; true when
// the caller may play it. A refused attempt is counted too.
bool CountGame(Game& game, platform::RecordFile& file) {
  PlayerRecord& record = game.records.buffer;
  const std::string today = TodayOnDate(game.door);
  while (true) {
    if (record.lastOnDate == today && game.options.maxGamesPerDay > record.todayGames) {
      record.todayGames += 1;
      record.monthGames += 1;
      return StoreAndTest(game, file);
    }
    if (record.lastOnDate != today) {
      record.monthGames += 1;
      record.lastOnDate = today;
      record.todayGames = 1;
      return StoreAndTest(game, file);
    }
    // Today's games are used up, unless the carry-over gives more (once).
    if (game.records.limitRetried) return false;
    ApplyCarryOver(game, record);
    if (record.todayGames >= game.options.maxGamesPerDay) return false;
    game.records.limitRetried = true;
  }
}

}  // namespace

void AdmitPlayer(Game& game) {
  bool admitted = true;
  {
    const platform::LockFile::Hold hold = game.records.playerFileLock.Lock();
    platform::RecordFile file = OpenPlayerFile();
    if (LocateCaller(game, file)) {
      admitted = CountGame(game, file);
    } else {
      AddCallerRecord(game, file);
      ApplyCarryOver(game, game.records.buffer);
    }
  }
  if (!admitted) ShowGameLimitReached(game);
  FillCurrentPlayer(game);
}

void ApplyCarryOver(Game& game, const PlayerRecord& record) {
  if (game.records.carryOverDone) return;
  game.records.carryOverDone = true;
  GameOptions& options = game.options;
  if (options.carryOverDays == 0) return;
  const int64_t perDay = options.maxGamesPerDay;
  const int64_t cap = perDay * options.carryOverDays + perDay;
  const int64_t allowance = perDay * game.door.clock.Now().day - record.monthGames + record.todayGames + 1;
  options.maxGamesPerDay = ClampTo16(std::min(allowance, cap));
  options.maxGamesText = std::to_string(options.maxGamesPerDay);
}

void ShowGameLimitReached(Game& game) {
  Door& door = game.door;
  ClearScreen(door.out, 0);
  DrawBox(door.out, {.top = 7, .left = 15, .bottom = 14, .right = 65, .style = 2, .borderFg = 15, .borderBg = 1,
                 .fillFg = 15, .fillBg = 4, .fillChar = 176, .shadowColour = -1, .titleFg = 0, .titleBg = 0});
  const std::string lines[] = {
      "You have  played the  maximum number  of games",
      " (" + LimitText(game.options.maxGamesText) + ")  for today.  You can play again tomorrow",
      "but in the interim,  please try the other Door",
      "programs or participate  in the message bases.",
  };
  int row = 9;
  for (const std::string& line : lines) DisplayText(door.out, line, {.fg = 15, .bg = 1, .row = row++, .col = 18});
  PressEnter(door);
  LeaveDoor(game);
}

int CheckRunTime(Game& game) {
  Door& door = game.door;
  StatusLine(door);
  int now = door.info.nowMinute;
  if (now < game.options.runStartMinute) now += 1440;
  const int elapsed = now - game.options.runStartMinute;
  if (elapsed < game.options.runMinutes) {
    const int left = game.options.runMinutes - elapsed;
    return left >= 100 ? 99 : left;
  }
  ClearScreen(door.out, 0);
  DisplayText(door.out, " Your  Game  Time  Has  Expired ! ", {.fg = 7, .bg = 1, .row = 10, .col = 24});
  DisplayText(door.out, " Thank  You  For  Playing         ", {.fg = 7, .bg = 1, .row = 12, .col = 28});
  DisplayText(door.out, " Please  Come  Back  Soon         ", {.fg = 7, .bg = 1, .row = 14, .col = 28});
  WaitForAnyKey(game, 5);
  LeaveDoor(game);
}

}  // namespace tovrak
