#include "records/monthly.h"

#include <gtest/gtest.h>

#include "testing/records_fixture.h"
#include "records/player_records.h"

namespace tovrak {
namespace {

using testing::Player;

PlayerRecord OfMonth(PlayerRecord record, const std::string& month) {
  record.createdMonth = month;
  return record;
}

class MonthlyTest : public testing::RecordsTest {};

// The test clock says March.
TEST_F(MonthlyTest, WhenTheCloseIsDue) {
  struct Case {
    const char* fileMonth;
    bool monthlyReset;
    bool anotherGame;
    bool due;
  };
  const Case cases[] = {
      {"02", true, false, true},
      {"03", true, false, false},  // also a file left alone for exactly twelve months
      {"02", false, false, false},
      {"02", true, true, false},   // another game across the month's end
      {"  ", true, false, false},  // no month: a damaged record closes nothing
      {"13", true, false, false},
  };
  for (const Case& c : cases) {
    s.options.monthlyReset = c.monthlyReset;
    EXPECT_EQ(MonthlyCheck(game.session.run, game.options, !c.anotherGame, OfMonth(Player("ANN"), c.fileMonth)), c.due)
        << c.fileMonth << c.monthlyReset;
  }
}

TEST_F(MonthlyTest, MonthLabelYear) {
  struct Case {
    const char* createdMonth;
    platform::WallTime now;
    const char* label;
  };
  const Case cases[] = {
      {"02", {2026, 3, 1}, "02/26"},
      {"12", {2026, 1, 1}, "12/25"},  // in January the year is last year's
      {"12", {2000, 1, 5}, "12/99"},
      {"11", {2000, 12, 1}, "11/00"},
  };
  for (const Case& c : cases) EXPECT_EQ(MonthLabel(c.createdMonth, c.now), c.label) << c.label;
}

// The first caller of March: February's best player goes into the Hall of
// Fame, the file is emptied, and the caller starts it afresh as record 1.
TEST_F(MonthlyTest, TheFirstCallerOfAMonthClosesTheLastOne) {
  WritePlayers({OfMonth(Player("ANN", 1, 1, "0.500"), "02"), OfMonth(Player("TOVRAK", 9, 0, "1.000"), "02"),
                OfMonth(Player("BOB", 3, 1, " .750"), "02"),
                OfMonth(Player("JOHN SMITH", 1, 0, "1.000"), "01")});
  EXPECT_EQ(FindOrAdd(), PlayerLookup::kMonthClosed);
  EXPECT_TRUE(Sent("Performing Monthly Hall of Fame Maintenance"));
  EXPECT_TRUE(Sent("- One Moment Please -"));
  // JOHN SMITH's 1.000 is first in the table, and his record was made in January.
  EXPECT_NE(dir.Read("ZEFHOF.ASC").find("01/26  JOHN SMITH"), std::string::npos);
  EXPECT_NE(dir.Read("ZEFHOF.ANS").find("01/26  "), std::string::npos);
  EXPECT_TRUE(dir.Exists(kPlayerFileName));  // emptied, never deleted
  EXPECT_EQ(dir.Read(kPlayerFileName), "");

  EXPECT_EQ(FindOrAdd(), PlayerLookup::kAdded);
  const std::vector<PlayerRecord> players = Players();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].createdMonth, "03");
  EXPECT_EQ(players[0].playerName, testing::Padded("JOHN SMITH"));
  EXPECT_EQ(records.player.currentWon, 0);
}

TEST_F(MonthlyTest, TheHallOfFameLineNamesTheBestPlayersRecord) {
  PlayerRecord best = OfMonth(Player("BOB", 3, 1, " .750"), "02");
  best.hallNumber = 42;
  WritePlayers({OfMonth(Player("ANN", 1, 1, "0.500"), "02"), best});
  CloseMonth(game.session.run, game.options, records);
  const std::string line = "02/26  BOB" + std::string(27, '.') + "       42";
  EXPECT_NE(dir.Read("ZEFHOF.ASC").find(line), std::string::npos);
}

TEST_F(MonthlyTest, NobodyWonNoHallOfFameLine) {
  WritePlayers({OfMonth(Player("ANN", 0, 2, "0.000"), "02"), OfMonth(Player("BOB", 0, 1, "0.000"), "02")});
  EXPECT_EQ(FindOrAdd(), PlayerLookup::kMonthClosed);
  EXPECT_FALSE(dir.Exists("ZEFHOF.ASC"));
  EXPECT_EQ(dir.Read(kPlayerFileName), "");
}

// The clock stepped from April back to March and forward again: March is
// closed once, the step back is named once in TOVRAK.LOG, and May closes April.
TEST_F(MonthlyTest, MonthsCloseForwardOnly) {
  const auto hallOfFameLines = [this](const std::string& month) {
    const std::string hall = dir.Read("ZEFHOF.ASC");
    int lines = 0;
    for (size_t at = hall.find(month + "  "); at != std::string::npos; at = hall.find(month + "  ", at + 1)) ++lines;
    return lines;
  };
  WritePlayers({Player("ANN", 2, 0, "1.000")});
  SetClock({2026, 4, 1, 9, 0, 0});
  EXPECT_EQ(FindOrAdd(), PlayerLookup::kMonthClosed);
  EXPECT_EQ(FindOrAdd(), PlayerLookup::kAdded);
  StoreGameResult(game.options, records, true);
  for (const platform::WallTime when : {platform::WallTime{2026, 3, 31, 23, 0, 0}, platform::WallTime{2026, 3, 31, 23, 30, 0},
                                        platform::WallTime{2026, 4, 1, 10, 0, 0}}) {
    SetClock(when);
    EXPECT_EQ(FindOrAdd(), PlayerLookup::kExisting) << when.month << "/" << when.day;
  }
  EXPECT_EQ(hallOfFameLines("03/26"), 1);
  const std::string log = dir.Read("TOVRAK.LOG");
  const std::string named = "2026-03 is before the month last closed, 2026-04";
  EXPECT_NE(log.find(named), std::string::npos) << log;
  EXPECT_EQ(log.find(named, log.find(named) + 1), std::string::npos) << log;
  SetClock({2026, 5, 2, 9, 0, 0});
  EXPECT_EQ(FindOrAdd(), PlayerLookup::kMonthClosed);
  EXPECT_EQ(hallOfFameLines("04/26"), 1);
  EXPECT_EQ(hallOfFameLines("03/26"), 1);
}

TEST_F(MonthlyTest, NoCloseInAnotherGameOrWithoutMonthlyReset) {
  for (bool anotherGame : {true, false}) {
    const std::vector<PlayerRecord> old = {OfMonth(Player("ANN", 2, 0, "1.000"), "02"), Player("JOHN SMITH")};
    WritePlayers(old);
    firstGame = !anotherGame;
    s.options.monthlyReset = anotherGame;
    EXPECT_EQ(FindOrAdd(), PlayerLookup::kExisting);
    EXPECT_EQ(Players().size(), 2u);
    EXPECT_FALSE(dir.Exists("ZEFHOF.ASC"));
  }
}

}  // namespace
}  // namespace tovrak
