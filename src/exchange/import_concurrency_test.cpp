// An import and a door's league sync at the same moment, as processes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "exchange/import.h"
#include "formats/league/standing_record.h"
#include "testing/door_sync.h"
#include "testing/import_fixture.h"
#include "testing/records_fixture.h"
#include "testing/run_nodes.h"

namespace tovrak::exchange {
namespace {

// The import moves the BBS's players down and cuts the file while the door
// adds new ones: every player of both ends up there once.
TEST(ImportConcurrencyTest, ADoorSyncingMeanwhileLosesNothing) {
  testing::TempWorkDir dir;
  const LeagueConfig config = testing::MemberConfig(dir.Path());
  // The 20 own records sit after the 300 others, past any new end the import can reach (at most 1
  // + 40 + 100 = 141), so they must move down while the file is cut.
  constexpr int kOldOthers = 300;
  constexpr int kLocal = 40;
  constexpr int kIncoming = 100;
  std::vector<std::string> entries;
  for (int i = 0; i < kOldOthers; ++i) entries.push_back(testing::StandingOf(testing::kOtherBbs, "OLD " + std::to_string(i)));
  for (int i = 0; i < kLocal / 2; ++i) entries.push_back(testing::StandingOf(testing::kMemberBbs, "P" + std::to_string(i)));
  testing::WriteStandingsFile(config, entries);
  std::string players;
  // The player file holds all 40 players, and P20 to P39 are only there, so the test expects the
  // door's sync to bring them into the league file.
  for (int i = 0; i < kLocal; ++i) {
    const std::vector<uint8_t> image = EncodePlayerRecord(testing::Player("P" + std::to_string(i), 1, 1, " .500"));
    players.append(image.begin(), image.end());
  }
  dir.Write(kPlayerFileName, players);
  Packet packet = testing::HubPacket(PacketKind::kHubStandings, 1);
  for (int i = 0; i < kIncoming; ++i) packet.standings.push_back(testing::StandingOf(testing::kOtherBbs, "NEW " + std::to_string(i)));
  testing::Deliver(config, packet);

  // Node 0 imports while the other node syncs as the door, and a failed import exits with 1 so
  // that the codes check catches it.
  const std::vector<int> codes = testing::RunNodes(2, [&](int node) {
    if (node == 0) {
      if (RunImport(config) != 0) _exit(1);
      return;
    }
    testing::SyncAsDoor(testing::kMemberBbs, 3);
  });
  EXPECT_EQ(codes, std::vector<int>(2, 0));

  const auto records = testing::RecordsOf(config.doorDir / kStandingsFileName, kStandingRecordLength);
  std::multiset<std::string> seen;
  // The loop starts at 1 to skip record 1, and a multiset makes a player written twice fail the
  // comparison just as a lost one does.
  for (size_t i = 1; i < records.size(); ++i) {
    const Standing standing = DecodeStanding({reinterpret_cast<const uint8_t*>(records[i].data()), records[i].size()});
    seen.insert(TrimRight(standing.playerName));
  }
  // No OLD player is expected, because the packet's other-BBS records replace them all.
  std::multiset<std::string> expected;
  for (int i = 0; i < kLocal; ++i) expected.insert("P" + std::to_string(i));
  for (int i = 0; i < kIncoming; ++i) expected.insert("NEW " + std::to_string(i));
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace tovrak::exchange
