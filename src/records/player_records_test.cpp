#include "records/player_records.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "testing/records_fixture.h"

namespace tovrak {
namespace {

using testing::Padded;
using testing::Player;

class PlayerRecordsTest : public testing::RecordsTest {};

// A missing or empty file: the caller becomes record 1, admitted at once.
TEST_F(PlayerRecordsTest, FirstPlayerOfTheFile) {
  for (bool emptyFile : {false, true}) {
    if (emptyFile) dir.Write(kPlayerFileName, "");
    game.session.run.info.colourOn = false;
    EXPECT_EQ(FindOrAdd(), PlayerLookup::kAdded);
    const std::vector<PlayerRecord> players = Players();
    ASSERT_EQ(players.size(), 1u);
    const PlayerRecord& added = players[0];
    EXPECT_EQ(added.createdMonth, "03");
    EXPECT_EQ(added.playerName, Padded("JOHN SMITH"));
    EXPECT_EQ(added.hallNumber, 0.0);
    EXPECT_EQ(added.gamesWon + added.gamesLost, 0);
    EXPECT_EQ(added.winPct, "0.000");
    EXPECT_EQ(added.monthGames, 1);
    EXPECT_EQ(added.lastOnDate, "03-14-26");
    EXPECT_EQ(added.todayGames, 1);
    EXPECT_EQ(added.ansiFlag, "Y");
    EXPECT_EQ(added.reserved, PlayerRecord::Blanks());
    EXPECT_EQ(records.player.playerRecNo, 1);
    EXPECT_EQ(records.player.currentTodayGames, 1);
    EXPECT_TRUE(game.session.run.info.colourOn);
    std::remove(kPlayerFileName);
  }
}

TEST_F(PlayerRecordsTest, WhichStoredNamesAreTheCaller) {
  struct Case {
    std::string stored;
    bool same;
  };
  const Case cases[] = {
      {"JOHN SMITH", true}, {"john smith", true}, {"John Smith", true},
      {" JOHN SMITH", false},  // a leading blank is another player
      {"JOHN SMITHE", false},
  };
  for (const Case& c : cases) {
    WritePlayers({Player("ANN"), Player(c.stored, 4, 1, " .800")});
    records.player = {};
    EXPECT_EQ(FindOrAdd(), c.same ? PlayerLookup::kExisting : PlayerLookup::kAdded) << c.stored;
    EXPECT_EQ(records.player.playerRecNo, c.same ? 2 : 3) << c.stored;
    EXPECT_EQ(Players().size(), c.same ? 2u : 3u) << c.stored;
  }
}

TEST_F(PlayerRecordsTest, TheFirstOfTwoRecordsOfTheCallerIsUsed) {
  WritePlayers({Player("ANN"), Player("JOHN SMITH", 1, 0, "1.000"), Player("JOHN SMITH", 0, 9, "0.000")});
  EXPECT_EQ(FindOrAdd(), PlayerLookup::kExisting);
  EXPECT_EQ(records.player.playerRecNo, 2);
  EXPECT_EQ(records.buffer.gamesWon, 1);
}

TEST_F(PlayerRecordsTest, TableIsSortedWithoutTheDoorsOwnRecord) {
  WritePlayers({Player("ANN", 1, 1, "0.500"), Player("TOVRAK", 9, 0, "1.000"), Player("BOB", 3, 1, " .750"),
                Player("CY", 2, 2, " .500"), Player("DEE", 0, 3, "0.000")});
  LoadPlayerTable(records);
  const std::vector<PlayerTableEntry>& entries = records.table.entries;
  ASSERT_EQ(entries.size(), 5u);
  const char* order[] = {"BOB", "ANN", "CY", "DEE"};  // equal texts stay in file order
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(TrimRight(entries[i].name), order[i]);
    EXPECT_FALSE(entries[i].excluded);
  }
  EXPECT_TRUE(entries[4].excluded);
  EXPECT_EQ(entries[4].name, "");
  EXPECT_EQ(entries[1].pct, " .500");  // the leading 0 shown as a blank
  EXPECT_EQ(entries[3].pct, " .000");
  EXPECT_EQ(entries[0].lastOn, "03-14-26");
}

// A file of many records, read a part at a time: the caller's records and
// the best player are found far into it, and equal percentages keep their
// file order across the whole file.
TEST_F(PlayerRecordsTest, ALongFileIsSearchedAndListedWhole) {
  std::vector<PlayerRecord> players;
  for (int i = 1; i <= 1500; ++i) players.push_back(Player("P" + std::to_string(i), 1, 1, "0.500"));
  players[1099] = Player("JOHN SMITH", 0, 2, "0.000");
  players[1299] = Player("JOHN SMITH", 0, 5, "0.000");
  players[1499] = Player("BEST", 3, 0, "1.000");
  WritePlayers(players);
  EXPECT_EQ(FindOrAdd(), PlayerLookup::kExisting);
  EXPECT_EQ(records.player.playerRecNo, 1100);
  StoreGameResult(game.options, records, true);
  EXPECT_EQ(Players()[1299].gamesWon, 1);

  LoadPlayerTable(records);
  const std::vector<PlayerTableEntry>& entries = records.table.entries;
  ASSERT_EQ(entries.size(), 1500u);
  EXPECT_EQ(TrimRight(entries[0].name), "BEST");
  std::vector<std::string> names;
  for (size_t i = 1; i < 1498; ++i) names.push_back(TrimRight(entries[i].name));
  std::vector<std::string> fileOrder;
  for (int i = 1; i <= 1499; ++i) {
    if (i != 1100 && i != 1300) fileOrder.push_back("P" + std::to_string(i));
  }
  EXPECT_EQ(names, fileOrder);
  EXPECT_EQ(entries[1498].pct, " .333");  // JOHN SMITH, 1 won and 2 lost
}

// The finished game is added to every record of the caller's name as it
// stands now; nothing else in them or in the other records changes.
TEST_F(PlayerRecordsTest, WriteBackAddsTheGameToTheCallersRecords) {
  PlayerRecord ann = Player("ANN", 1, 1, "0.500");
  PlayerRecord mine = Player("john smith", 2, 2, " .500");
  mine.reserved.fill('R');
  mine.todayGames = 4;
  WritePlayers({ann, mine, Player("JOHN SMITH")});
  // This run's figures are stale: another node stored a game since.
  records.player = {.playerRecNo = 2, .currentWon = 1, .currentLost = 1, .currentPct = " .500"};
  StoreGameResult(game.options, records, true);
  const std::vector<PlayerRecord> players = Players();
  EXPECT_EQ(EncodePlayerRecord(players[0]), EncodePlayerRecord(ann));
  PlayerRecord expected = mine;
  expected.gamesWon = 3;
  expected.winPct = " .600";
  EXPECT_EQ(EncodePlayerRecord(players[1]), EncodePlayerRecord(expected));
  EXPECT_EQ(players[2].gamesWon, 1);
  EXPECT_EQ(players[2].winPct, "1.000");
  EXPECT_EQ(records.player.currentWon, 3);
  EXPECT_EQ(records.player.currentLost, 2);
  EXPECT_EQ(records.player.currentPct, " .600");
  StoreGameResult(game.options, records, false);
  EXPECT_EQ(Players()[1].gamesLost, 3);
  EXPECT_EQ(Players()[1].winPct, " .500");
}

TEST_F(PlayerRecordsTest, ToggleAnsiPreferenceFlipsAndStores) {
  WritePlayers({Player("ANN"), Player("JOHN SMITH")});
  FindOrAdd();
  game.session.run.info.colourOn = true;
  ToggleAnsiPreference(game.session.run, game.options, records);
  EXPECT_FALSE(game.session.run.info.colourOn);
  EXPECT_EQ(Players()[1].ansiFlag, "N");
  ToggleAnsiPreference(game.session.run, game.options, records);
  EXPECT_TRUE(game.session.run.info.colourOn);
  EXPECT_EQ(Players()[1].ansiFlag, "Y");
  EXPECT_EQ(Players()[0].ansiFlag, "Y");
}

// Another node closed the month while this caller played: the record number
// held from the old file is never written into the new one.
TEST_F(PlayerRecordsTest, AStaleRecordNumberIsNeverWritten) {
  WritePlayers({Player("ANN"), Player("BOB"), Player("JOHN SMITH")});
  FindOrAdd();
  ASSERT_EQ(records.player.playerRecNo, 3);

  // The new month's file: the caller is now record 2, someone else record 3.
  WritePlayers({Player("CY"), Player("JOHN SMITH"), Player("DEE")});
  ToggleAnsiPreference(game.session.run, game.options, records);
  std::vector<PlayerRecord> players = Players();
  EXPECT_EQ(players[1].ansiFlag, "N");
  EXPECT_EQ(players[2].ansiFlag, "Y");
  EXPECT_EQ(records.player.playerRecNo, 2);

  // The caller has no record in it at all: nothing is written.
  const std::vector<PlayerRecord> others = {Player("CY"), Player("DEE"), Player("EVE")};
  WritePlayers(others);
  ToggleAnsiPreference(game.session.run, game.options, records);
  StoreGameResult(game.options, records, true);
  players = Players();
  ASSERT_EQ(players.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(EncodePlayerRecord(players[i]), EncodePlayerRecord(others[i]));
}

}  // namespace
}  // namespace tovrak
