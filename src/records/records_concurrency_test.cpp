// Two nodes on the same player file at the same moment, as two processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/text_util.h"
#include "testing/records_fixture.h"
#include "testing/run_nodes.h"
#include "records/play_policy.h"
#include "records/player_records.h"

namespace tovrak {
namespace {

using testing::Padded;
using testing::Player;

// The caller's part of a game's start: find or add, closing the month first
// when due (in the run's first game).
PlayerLookup EnterAs(testing::ScriptedGame& run, const std::string& name, bool firstGame = true) {
  run.options.playerName = Padded(name);
  PlayerLookup found = FindOrAddPlayer(run.session(), run.options, run.records, firstGame);
  while (found == PlayerLookup::kMonthClosed) found = FindOrAddPlayer(run.session(), run.options, run.records, firstGame);
  return found;
}

class RecordsConcurrencyTest : public testing::RecordsTest {};

// Both nodes look for the same players in the same order, and each for some
// of its own: every player ends up with exactly one record.
TEST_F(RecordsConcurrencyTest, TwoNodesNeverAddOnePlayerTwice) {
  constexpr int kShared = 40;
  constexpr int kOwn = 10;
  const std::vector<int> codes = testing::RunNodes(2, [](int node) {
    testing::NodeClock clock;
    testing::ScriptedGame run(&clock);
    for (int i = 0; i < kShared; ++i) {
      EnterAs(run, "SHARED " + std::to_string(i));
      if (i % 4 == 0) EnterAs(run, "NODE " + std::to_string(node) + " OWN " + std::to_string(i / 4));
    }
  });
  EXPECT_EQ(codes, (std::vector<int>{0, 0}));
  std::map<std::string, int> seen;
  for (const PlayerRecord& record : Players()) seen[TrimRight(record.playerName)] += 1;
  EXPECT_EQ(seen.size(), static_cast<size_t>(kShared + 2 * kOwn));
  for (const auto& [name, times] : seen) EXPECT_EQ(times, 1) << name;
}

// Four nodes start in a new month together: the month is closed once, and
// every caller has a record of the new month. (A large file keeps the close
// going while the others arrive.)
TEST_F(RecordsConcurrencyTest, NodesCloseTheMonthOnce) {
  constexpr int kNodes = 4;
  std::vector<PlayerRecord> february;
  for (int i = 0; i < 3000; ++i) {
    PlayerRecord record = Player("FEB " + std::to_string(i), 1, 1, " .500");
    record.createdMonth = "02";
    february.push_back(record);
  }
  february[7].winPct = " .900";
  WritePlayers(february);
  const std::vector<int> codes = testing::RunNodes(kNodes, [](int node) {
    testing::NodeClock clock;
    testing::ScriptedGame run(&clock);
    EnterAs(run, "CALLER " + std::to_string(node));
  });
  EXPECT_EQ(codes, std::vector<int>(kNodes, 0));
  std::map<std::string, int> seen;
  for (const PlayerRecord& record : Players()) {
    EXPECT_EQ(record.createdMonth, "03");
    seen[TrimRight(record.playerName)] += 1;
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kNodes));
  for (const auto& [name, times] : seen) EXPECT_EQ(times, 1) << name;
  const std::string hall = dir.Read("ZEFHOF.ASC");
  EXPECT_EQ(std::count(hall.begin(), hall.end(), '\n'), 4) << hall;  // the header and one month
  EXPECT_NE(hall.find("02/26  FEB 7"), std::string::npos) << hall;
}

// One caller on four nodes at once, each admitting and finishing games as
// fast as it can (even nodes win, odd nodes lose): every node's games are
// counted, in the totals, the percentage and the day's and month's counts.
TEST_F(RecordsConcurrencyTest, NoNodesGameIsLost) {
  constexpr int kNodes = 4;
  constexpr int kGames = 40;
  const std::vector<int> codes = testing::RunNodes(kNodes, [](int node) {
    testing::NodeClock clock;
    testing::ScriptedGame run(&clock);
    run.options.maxGamesPerDay = 999;
    for (int i = 0; i < kGames; ++i) {
      if (EnterAs(run, "SAME CALLER", i == 0) == PlayerLookup::kExisting) {
        AdmitPlayer(run.session().run, run.options, run.records);
      }
      StoreGameResult(run.options, run.records, node % 2 == 0);
    }
  });
  EXPECT_EQ(codes, std::vector<int>(kNodes, 0));
  const std::vector<PlayerRecord> players = Players();
  ASSERT_EQ(players.size(), 1u);
  constexpr int kAll = kNodes * kGames;
  EXPECT_EQ(players[0].gamesWon, kAll / 2);
  EXPECT_EQ(players[0].gamesLost, kAll / 2);
  EXPECT_EQ(players[0].winPct, " .500");
  EXPECT_EQ(players[0].todayGames, kAll);
  EXPECT_EQ(players[0].monthGames, kAll);
}

}  // namespace
}  // namespace tovrak
