/*
 * Decides whether a caller may play and for how long. Under the player file's lock, AdmitPlayer
 * finds or adds the caller's record. CountGame then raises the day and month counts, stores them
 * and tests them against the day limit. ApplyCarryOver raises that limit once per run by games
 * left unplayed earlier in the month. The file also shows the limit-reached and time-expired
 * screens and reports the run's minutes left.
 */
#include "records/play_policy.h"

#include <algorithm>
#include <optional>

#include "door/carrier_watch.h"
#include "screen/draw_box.h"
#include "screen/display_text.h"
#include "door/input_line.h"
#include "core/numeric_value.h"
#include "door/status_line.h"
#include "core/text_util.h"
#include "formats/records/player_file.h"
#include "records/player_dates.h"
#include "records/player_records.h"

namespace tovrak {

namespace {

// Two characters, right-aligned: "3" gives " 3", and any longer text such as "100" shows as "99".
std::string LimitText(const std::string& maxGamesText) {
  std::string games = TrimLeft(maxGamesText);
  if (games.size() > 2) games = "99";
  return std::string(2 - games.size(), ' ') + games;
}

// Waits up to `seconds` for a key from either side.
void WaitForAnyKey(Session& session, int seconds) {
  // One key, not echoed, returned as soon as it arrives or when the time runs out.
  const InputResult input = InputLine(session, {.maxLen = 1, .timeOut = seconds, .autoReturn = true, .echo = false});
  // A hang-up during the wait goes to the lost-carrier handling.
  if (input.HungUp()) CarrierLost(session);
}

// Stores the counted game, works out the carry-over and tests the limit.
bool StoreAndTest(const RunState& run, const GameOptions& options, PlayerFileState& records, platform::RecordFile& file) {
  PlayerRecord& record = records.buffer;
  // The counts are stored before the carry-over is worked out, so it sees this game. The game
  // stays counted even when the test below refuses it.
  StoreCallerRecord(records, file);
  ApplyCarryOver(run, options, records, record);
  return record.todayGames <= DayLimit(options, records.player);
}

// Counts the game in the caller's record, which is in the buffer; true when
// the caller may play it. A refused attempt is counted too.
bool CountGame(const RunState& run, const GameOptions& options, PlayerFileState& records, platform::RecordFile& file) {
  PlayerRecord& record = records.buffer;
  const std::string today = TodayOnDate(run);
  while (true) {
    // Same day with room left: both counts rise by one.
    if (record.lastOnDate == today && DayLimit(options, records.player) > record.todayGames) {
      record.todayGames += 1;
      record.monthGames += 1;
      return StoreAndTest(run, options, records, file);
    }
    // A new day restarts today's count at 1, still counting the month. For example, 3 a day with 2
    // days' carry-over on the 2nd, month 9: the month becomes 10 and the allowance 3 * 2 - 10 + 1
    // + 1 = -2, so the game is stored but refused.
    if (record.lastOnDate != today) {
      record.monthGames += 1;
      record.lastOnDate = today;
      record.todayGames = 1;
      return StoreAndTest(run, options, records, file);
    }
    // Today's games are used up, unless the carry-over gives more (once).
    if (records.limitRetried) return false;
    ApplyCarryOver(run, options, records, record);
    if (record.todayGames >= DayLimit(options, records.player)) return false;
    records.limitRetried = true;
  }
}

}  // namespace

bool AdmitPlayer(RunState& run, const GameOptions& options, PlayerFileState& records) {
  bool admitted = true;
  {
    const platform::LockFile::Hold hold = records.playerFileLock.Lock();
    platform::RecordFile file = OpenPlayerFile(records.clock);
    if (LocateCaller(options, records, file)) {
      admitted = CountGame(run, options, records, file);
    } else {
      // A new record is admitted without a limit test; the carry-over is still worked out for it.
      AddCallerRecord(run, options, records, file);
      ApplyCarryOver(run, options, records, records.buffer);
    }
  }
  if (!admitted) return false;
  FillCurrentPlayer(run, records);
  return true;
}

void ApplyCarryOver(const RunState& run, const GameOptions& options, PlayerFileState& records, const PlayerRecord& record) {
  if (records.carryOverDone) return;
  // Marked done before the check below, so a run with carry-over off also never works it out
  // again.
  records.carryOverDone = true;
  if (options.carryOverDays == 0) return;
  const int64_t perDay = options.maxGamesPerDay;
  // At most this day plus CarryOverDays days' worth: 3 a day with 2 days gives 9.
  const int64_t cap = perDay * options.carryOverDays + perDay;
  // The day's share of the month so far, less the games of earlier days (monthGames - todayGames),
  // plus 1. On the 10th at 3 a day with month 6 and today 1, that is 30 - 6 + 1 + 1 = 26.
  const int64_t allowance = perDay * run.clock.Now().day - record.monthGames + record.todayGames + 1;
  records.player.carriedDayLimit = ClampTo16(std::min(allowance, cap));
}

void ShowGameLimitReached(Session& session, const GameOptions& options, const CurrentPlayer& player) {
  ClearScreen(session.out, 0);
  DrawBox(session.out, {.top = 7, .left = 15, .bottom = 14, .right = 65, .style = 2, .borderFg = 15, .borderBg = 1,
                 .fillFg = 15, .fillBg = 4, .fillChar = 176, .shadowColour = -1, .titleFg = 0, .titleBg = 0});
  const std::string lines[] = {
      "You have  played the  maximum number  of games",
      " (" + LimitText(DayLimitText(options, player)) + ")  for today.  You can play again tomorrow",
      "but in the interim,  please try the other Door",
      "programs or participate  in the message bases.",
  };
  // Rows 9 to 12, inside the box's rows 7 to 14.
  int row = 9;
  for (const std::string& line : lines) DisplayText(session.out, line, {.fg = 15, .bg = 1, .row = row++, .col = 18});
  PressEnter(session);
}

std::optional<int> CheckRunTime(Session& session, const GameOptions& options) {
  StatusLine(session);
  const int elapsed = session.run.time.MinutesUsed();
  if (elapsed < options.runMinutes) {
    const int left = options.runMinutes - elapsed;
    // Any 100 or more shows as 99.
    return left >= 100 ? 99 : left;
  }
  ClearScreen(session.out, 0);
  DisplayText(session.out, " Your  Game  Time  Has  Expired ! ", {.fg = 7, .bg = 1, .row = 10, .col = 24});
  DisplayText(session.out, " Thank  You  For  Playing         ", {.fg = 7, .bg = 1, .row = 12, .col = 28});
  DisplayText(session.out, " Please  Come  Back  Soon         ", {.fg = 7, .bg = 1, .row = 14, .col = 28});
  // The notice waits up to 5 seconds for a key, then the run's end is signalled by the empty
  // result.
  WaitForAnyKey(session, 5);
  return std::nullopt;
}

}  // namespace tovrak
