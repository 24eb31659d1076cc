/*
 * Tests admission counting, the limit screen's number, carry-over once per run and the run-time
 * countdown. Most cases build a fresh scripted game with its own options and clock. Admission
 * cases write a player file with ANN as record 1 and the caller second, then read the stored
 * record back.
 */
#include "records/play_policy.h"

#include <gtest/gtest.h>

#include "door/run_end.h"
#include "door/time_ops.h"
#include "testing/records_fixture.h"
#include "records/player_records.h"

namespace tovrak {
namespace {

using testing::Player;

class PlayPolicyTest : public testing::RecordsTest {
 protected:
  // Admits the caller of `run` with `record` on file; true when admitted.
  bool Admit(testing::ScriptedGame& run, const PlayerRecord& record) {
    // ANN comes first, so the caller's record is always index 1.
    WritePlayers({Player("ANN"), record});
    // The lookup must find the existing record before admission counts the game in it.
    EXPECT_EQ(FindOrAddPlayer(run.session(), run.options, run.records, true), PlayerLookup::kExisting);
    return AdmitPlayer(run.session().run, run.options, run.records);
  }
};

TEST_F(PlayPolicyTest, AdmissionCountsTheGameAndTestsTheDaysLimit) {
  struct Case {
    const char* what;
    int perDay, carryOverDays, day;
    const char* lastOn;
    int today, month;
    bool admitted;
    int storedToday, storedMonth, limit;
  };
  // With carry-over off the limit is 3. With 2 days of carry-over the cap is 3 * 2 + 3 = 9; on the
  // 10th the allowance far exceeds it, so the limit is 9. On the 2nd it is 6 - 8 + 3 + 1 = 2 for a
  // caller already at 3 games.
  const Case cases[] = {
      {"first game of a new day", 3, 0, 14, "03-13-26", 3, 6, true, 1, 7, 3},
      {"the day's third game", 3, 0, 14, "03-14-26", 2, 5, true, 3, 6, 3},
      {"the fourth attempt", 3, 0, 14, "03-14-26", 3, 6, false, 3, 6, 3},
      // Nothing played this month on the 10th: 3 a day and 2 days carried over.
      {"carry-over up to its cap", 3, 2, 10, "02-27-26", 5, 0, true, 1, 1, 9},
      {"carry-over gives a used-up day more", 3, 2, 10, "03-10-26", 3, 3, true, 4, 4, 9},
      {"carry-over short of today's games", 3, 2, 2, "03-02-26", 3, 8, false, 3, 8, 2},
      // Refused on a new day: the attempt is counted all the same.
      {"new day without allowance", 3, 2, 2, "03-01-26", 2, 9, false, 1, 10, -2},
  };
  for (const Case& c : cases) {
    testing::ScriptedGame run;
    run.options.playerName = testing::Padded("JOHN SMITH");
    run.options.maxGamesPerDay = c.perDay;
    run.options.maxGamesText = std::to_string(c.perDay);
    run.options.carryOverDays = c.carryOverDays;
    // Only the day changes between cases; the dates on file are "mm-dd-yy".
    run.t.clock().SetWallTime({2026, 3, c.day, 12, 0, 0});
    PlayerRecord record = Player("JOHN SMITH");
    record.lastOnDate = c.lastOn;
    record.todayGames = c.today;
    record.monthGames = c.month;
    EXPECT_EQ(Admit(run, record), c.admitted) << c.what;
    const PlayerRecord stored = Players()[1];
    EXPECT_EQ(stored.todayGames, c.storedToday) << c.what;
    EXPECT_EQ(stored.monthGames, c.storedMonth) << c.what;
    // The stored date is today's in every case, refused ones included.
    EXPECT_EQ(stored.lastOnDate.substr(0, 5), (c.day < 10 ? "03-0" : "03-") + std::to_string(c.day)) << c.what;
    EXPECT_EQ(DayLimit(run.options, run.records.player), c.limit) << c.what;
    // The carry-over changes the player's limit, never the option it starts from.
    EXPECT_EQ(run.options.maxGamesPerDay, c.perDay) << c.what;  // the option itself stays
    if (c.admitted) {
      EXPECT_EQ(run.records.player.currentTodayGames, c.storedToday) << c.what;
    }
  }
}

TEST_F(PlayPolicyTest, LimitScreenShowsTheDaysGames) {
  struct Case {
    std::string maxGamesText, shown;
  };
  // A short number is padded, blanks before " 12" are trimmed, and "100" is cut to 99.
  for (const Case& c : {Case{"3", " ( 3)  for"}, Case{" 12", " (12)  for"}, Case{"100", " (99)  for"}}) {
    testing::ScriptedGame fresh;
    fresh.options.maxGamesText = c.maxGamesText;
    // The ENTER typed ahead answers PressEnter; an empty script afterwards shows it was read.
    fresh.Type("\r");
    ShowGameLimitReached(fresh.session(), fresh.options, fresh.records.player);
    EXPECT_EQ(fresh.Script(), "") << c.maxGamesText;
    EXPECT_NE(fresh.Sent().find(c.shown), std::string::npos) << c.maxGamesText;
    EXPECT_NE(fresh.Sent().find("You have  played the  maximum number  of games"), std::string::npos);
  }
}

TEST_F(PlayPolicyTest, CarryOverIsWorkedOutOncePerRun) {
  s.options.maxGamesPerDay = 3;
  s.options.carryOverDays = 27;
  SetClock({2026, 3, 10, 12, 0, 0});
  PlayerRecord record = Player("JOHN SMITH");
  record.monthGames = 6;
  record.todayGames = 1;
  ApplyCarryOver(game.session.run, game.options, records, record);
  EXPECT_EQ(DayLimit(game.options, records.player), 26);  // 3 x 10 - 6 + 1 + 1, under the cap of 84
  EXPECT_EQ(DayLimitText(game.options, records.player), "26");
  // A second call changes nothing: the carry-over is worked out once per run.
  ApplyCarryOver(game.session.run, game.options, records, record);
  EXPECT_EQ(DayLimit(game.options, records.player), 26);
  EXPECT_EQ(s.options.maxGamesPerDay, 3);
}

TEST_F(PlayPolicyTest, RunTimeLeft) {
  struct Case {
    int startHour, startMinute, runMinutes, minutesLater, left;
  };
  const Case cases[] = {
      {13, 0, 30, 10, 20},
      {23, 50, 30, 15, 15},  // across midnight the minutes count on from 1440
      {13, 0, 120, 1, 99},   // 100 or more shows as 99
  };
  for (const Case& c : cases) {
    testing::ScriptedGame fresh;
    fresh.t.clock().SetWallTime({2026, 3, 14, c.startHour, c.startMinute, 0});
    fresh.session().run.time.MarkStart();
    fresh.options.runMinutes = c.runMinutes;
    fresh.session().run.info.minutesGranted = 200;
    fresh.t.clock().Advance(int64_t{c.minutesLater} * 60000);
    EXPECT_EQ(CheckRunTime(fresh.session(), fresh.options), c.left) << c.startHour << ":" << c.startMinute;
  }
}

TEST_F(PlayPolicyTest, RunTimeUsedUpEndsTheRun) {
  s.options.runMinutes = 5;
  // Exactly the run's minutes used: 5 is not under 5, so the time is up.
  s.t.clock().Advance(5 * 60000);
  // This key ends the notice's wait.
  s.Type(" ");  // any key at the notice
  EXPECT_EQ(CheckRunTime(game.session, game.options), std::nullopt);
  EXPECT_TRUE(Sent(" Your  Game  Time  Has  Expired ! "));
  // The turn loop's clock then ends the run.
  s.Type(" \r");  // any key at the notice, ENTER at the top players
  EXPECT_THROW(s.UntilLeave([this] { s.Actions().minutesLeft(); }), RunEnded);
  // The run's closing message was sent before it ended.
  EXPECT_TRUE(Sent("Thank you for using"));
}

}  // namespace
}  // namespace tovrak
