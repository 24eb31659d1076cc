// Several nodes syncing the league file at the same moment, as processes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/files/record_file.h"
#include "core/text_util.h"
#include "testing/records_fixture.h"
#include "testing/run_nodes.h"
#include "formats/league/standing_record.h"
#include "league/standings.h"

namespace tovrak {
namespace {

// Four BBSes' nodes sync one file, new and again: one score record and
// every player of every BBS exactly once.
TEST(StandingsConcurrencyTest, NodesNeverAppendAtTheSameRecord) {
  testing::TempWorkDir dir;
  constexpr int kNodes = 4;
  constexpr int kPlayers = 20;
  std::string players;
  for (int i = 0; i < kPlayers; ++i) {
    const std::vector<uint8_t> image = EncodePlayerRecord(testing::Player("P" + std::to_string(i), 1, 1, " .500"));
    players.append(image.begin(), image.end());
  }
  dir.Write(kPlayerFileName, players);
  const std::vector<int> codes = testing::RunNodes(kNodes, [](int node) {
    testing::NodeClock clock;
    testing::ScriptedGame run(&clock);
    run.session().run.info.bbsName = "BBS " + std::to_string(node);
    for (int pass = 0; pass < 3; ++pass) SyncInterBbsFile(run.session().out, run.session().run, run.records);
  });
  EXPECT_EQ(codes, std::vector<int>(kNodes, 0));

  const platform::RecordFile file(dir.PathTo(kStandingsFileName), kStandingRecordLength);
  ASSERT_EQ(file.RecordCount(), 1 + kNodes * kPlayers);
  EXPECT_EQ(DecodeScoreToBeat(file.Read(1)).holderName, "No Prior Score-To-Beat As");
  std::set<std::string> seen;
  for (int64_t number = 2; number <= file.RecordCount(); ++number) {
    const Standing standing = DecodeStanding(file.Read(number));
    seen.insert(TrimRight(standing.playerBbs) + "/" + TrimRight(standing.playerName));
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kNodes * kPlayers));
}

}  // namespace
}  // namespace tovrak
