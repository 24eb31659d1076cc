// A player file that is not what the door writes: it is never closed, cut or
// rewritten (but for a cut record after sound ones, which is cut off), the
// sysop is told once, the caller still plays, and the lists leave the damaged
// records out.
#include <gtest/gtest.h>

#include <random>

#include "door/run_end.h"
#include "core/text_util.h"
#include "testing/records_fixture.h"
#include "records/monthly.h"
#include "records/play_policy.h"
#include "records/player_records.h"

namespace tovrak {
namespace {

using testing::Player;

std::string RandomBytes(size_t count) {
  std::mt19937 random(11);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

PlayerRecord OfFebruary(PlayerRecord record) {
  record.createdMonth = "02";
  record.lastOnDate = "02-27-26";
  return record;
}

class DamagedPlayerFileTest : public testing::RecordsTest {
 protected:
  size_t LogLines() {
    const std::string log = dir.Read("TOVRAK.LOG");
    const std::string damaged = "TOVRAK.USR is damaged";
    size_t lines = 0;
    for (size_t at = log.find(damaged); at != std::string::npos; at = log.find(damaged, at + damaged.size())) ++lines;
    return lines;
  }
};

// 1,000 random bytes: no month's close, not a byte changed, one log line for
// the run, and the caller plays on a record kept for the run alone, whose
// games still count against the day's limit.
TEST_F(DamagedPlayerFileTest, RandomBytesAreLeftAsTheyAre) {
  const std::string junk = RandomBytes(1000);
  dir.Write(kPlayerFileName, junk);
  s.options.maxGamesPerDay = 2;
  EXPECT_EQ(FindOrAdd(), PlayerLookup::kAdded);
  EXPECT_EQ(records.player.playerRecNo, 0);
  StoreGameResult(game.options, records, true);
  EXPECT_EQ(records.player.currentWon, 1);
  EXPECT_EQ(records.player.currentPct, "1.000");

  firstGame = false;
  EXPECT_EQ(FindOrAdd(), PlayerLookup::kExisting);
  EXPECT_TRUE(AdmitPlayer(game.session.run, game.options, records));
  EXPECT_EQ(records.player.currentTodayGames, 2);
  EXPECT_EQ(records.player.currentWon, 1);
  EXPECT_EQ(FindOrAdd(), PlayerLookup::kExisting);
  EXPECT_FALSE(AdmitPlayer(game.session.run, game.options, records));  // the third game of two
  ToggleAnsiPreference(game.session.run, game.options, records);
  LoadPlayerTable(records);
  for (const PlayerTableEntry& entry : records.table.entries) EXPECT_TRUE(entry.excluded);

  EXPECT_EQ(dir.Read(kPlayerFileName), junk);
  EXPECT_EQ(LogLines(), 1u) << dir.Read("TOVRAK.LOG");
  EXPECT_FALSE(Sent("Performing Monthly Hall of Fame Maintenance"));
}

// Whole records, the first of them damaged: last month's file is not closed,
// the caller is added after the existing records, and only sound records
// are listed or found.
TEST_F(DamagedPlayerFileTest, ADamagedFirstRecordKeepsTheMonthOpen) {
  PlayerRecord junk = OfFebruary(Player("JOHN SMITH", 9, 0, "1.000"));
  junk.createdMonth = "\x01\x02";
  PlayerRecord negative = OfFebruary(Player("CHEAT", 50, -3, "1.000"));
  WritePlayers({junk, OfFebruary(Player("ANN", 1, 1, "0.500")), negative});
  EXPECT_EQ(FindOrAdd(), PlayerLookup::kAdded);
  EXPECT_EQ(records.player.playerRecNo, 4);
  StoreGameResult(game.options, records, false);
  const std::vector<PlayerRecord> players = Players();
  ASSERT_EQ(players.size(), 4u);
  EXPECT_EQ(players[0].gamesWon, 9);  // the damaged record of the caller's name is not the caller's
  EXPECT_EQ(TrimRight(players[3].playerName), "JOHN SMITH");
  EXPECT_EQ(players[3].gamesLost, 1);
  LoadPlayerTable(records);
  const std::vector<PlayerTableEntry>& entries = records.table.entries;
  EXPECT_EQ(TrimRight(entries[0].name), "ANN");
  EXPECT_EQ(TrimRight(entries[1].name), "JOHN SMITH");
  EXPECT_TRUE(entries[2].excluded);
  EXPECT_TRUE(entries[3].excluded);
  EXPECT_EQ(LogLines(), 1u);
}

// A cut record after sound ones (a write a full disk stopped) is cut off by
// the next find-or-add, once, with one line for the sysop: the caller's
// record follows the whole ones, and last month's file is closed as always.
TEST_F(DamagedPlayerFileTest, ACutLastRecordIsCutOffOnce) {
  struct Case {
    const char* name;
    PlayerRecord first;
    PlayerLookup found;
  };
  for (const Case& c : {Case{"this month", Player("ANN", 1, 1, "0.500"), PlayerLookup::kAdded},
                        Case{"last month", OfFebruary(Player("ANN", 1, 1, "0.500")), PlayerLookup::kMonthClosed}}) {
    SCOPED_TRACE(c.name);
    dir.Write("TOVRAK.LOG", "");
    WritePlayers({c.first});
    dir.Write(kPlayerFileName, dir.Read(kPlayerFileName) + "CUT");
    EXPECT_EQ(FindOrAdd(), c.found);
    if (c.found == PlayerLookup::kMonthClosed) {
      EXPECT_EQ(FindOrAdd(), PlayerLookup::kAdded);
    }
    EXPECT_EQ(FindOrAdd(), PlayerLookup::kExisting);
    const std::vector<PlayerRecord> players = Players();
    EXPECT_EQ(dir.Read(kPlayerFileName).size() % kPlayerRecordLength, 0u);
    ASSERT_FALSE(players.empty());
    EXPECT_EQ(TrimRight(players.back().playerName), "JOHN SMITH");
    EXPECT_EQ(records.player.playerRecNo, static_cast<int>(players.size()));
    const std::string log = dir.Read("TOVRAK.LOG");
    const std::string cut = "3 bytes of a record cut short";
    EXPECT_NE(log.find(cut), std::string::npos) << log;
    EXPECT_EQ(log.find(cut, log.find(cut) + 1), std::string::npos) << log;
    EXPECT_EQ(LogLines(), 0u);
  }
}

// The month's close picks its best player among sound records only.
TEST_F(DamagedPlayerFileTest, TheHallOfFameSkipsDamagedRecords) {
  WritePlayers({OfFebruary(Player("ANN", 1, 1, "0.500")), OfFebruary(Player("CHEAT", 50, -3, "1.000"))});
  EXPECT_EQ(FindOrAdd(), PlayerLookup::kMonthClosed);
  const std::string hall = dir.Read("ZEFHOF.ASC");
  EXPECT_NE(hall.find("02/26  ANN"), std::string::npos) << hall;
  EXPECT_EQ(hall.find("CHEAT"), std::string::npos) << hall;
  EXPECT_EQ(LogLines(), 0u);
}

}  // namespace
}  // namespace tovrak
