// An import killed before any one of its writes, then run again: every file
// holds whole records meanwhile, and the second run ends where an import that
// was never killed does.
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "exchange/import.h"
#include "exchange/import_kill_point.h"
#include "exchange/message_id.h"
#include "league/standing_record.h"
#include "messages/message_record.h"
#include "testing/import_fixture.h"
#include "testing/run_nodes.h"
#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

using testing::kMemberBbs;
using testing::kOtherBbs;

const std::vector<std::string> kOwnPlayers{"A", "B", "C"};

// A member whose own players sit past the league's new end (so they move
// down and the file is cut), and a message packet with a free slot to fill
// and one to append.
LeagueConfig LayOut(const std::filesystem::path& root) {
  const LeagueConfig config = testing::MemberConfig(root);
  std::vector<std::string> entries;
  for (int i = 0; i < 4; ++i) entries.push_back(testing::StandingOf(kOtherBbs, "OLD " + std::to_string(i)));
  for (const std::string& name : kOwnPlayers) entries.push_back(testing::StandingOf(kMemberBbs, name));
  testing::WriteStandingsFile(config, entries);
  Packet standings = testing::HubPacket(PacketKind::kHubStandings, 1);
  standings.standings = {testing::StandingOf(kOtherBbs, "NEW 1"), testing::StandingOf(kOtherBbs, "NEW 2")};
  testing::Deliver(config, standings);

  testing::WriteMessageFile(config, {{.readFlag = 1, .toName = "OLD"}});
  Packet messages = testing::HubPacket(PacketKind::kHubMessages, 2);
  messages.messages = {testing::MessageOf("JOHN", kMemberBbs, 1), testing::MessageOf("JANE", kMemberBbs, 2)};
  testing::Deliver(config, messages);
  return config;
}

std::map<std::string, std::string> DoorFiles(const LeagueConfig& config) {
  std::map<std::string, std::string> files;
  for (const char* name : {kStandingsFileName, kMessageFileName, kTenBestFileName}) {
    files[name] = testing::FilesUnder(config.doorDir)[name];
  }
  return files;
}

// What must hold after a kill anywhere: whole records, every own player
// there, no message twice.
void ExpectSound(const LeagueConfig& config) {
  const auto files = testing::FilesUnder(config.doorDir);
  EXPECT_EQ(files.at(kStandingsFileName).size() % kStandingRecordLength, 0u);
  EXPECT_EQ(files.at(kMessageFileName).size() % kMessageRecordLength, 0u);
  std::set<std::string> own;
  for (const std::string& record : testing::RecordsOf(config.doorDir / kStandingsFileName, kStandingRecordLength)) {
    const Standing standing = DecodeStanding({reinterpret_cast<const uint8_t*>(record.data()), record.size()});
    if (TrimRight(standing.playerBbs) == kMemberBbs) own.insert(TrimRight(standing.playerName));
  }
  EXPECT_EQ(own, std::set<std::string>(kOwnPlayers.begin(), kOwnPlayers.end()));
  std::set<MessageId> ids;
  for (const std::string& record : testing::RecordsOf(config.doorDir / kMessageFileName, kMessageRecordLength)) {
    if (const auto id = ReadMessageId(record)) {
      EXPECT_TRUE(ids.insert(*id).second) << "message " << id->number << " twice";
    }
  }
}

TEST(ImportKillTest, AKillBeforeAnyWriteIsCompletedByTheNextImport) {
  testing::TempWorkDir dir;
  const LeagueConfig whole = LayOut(dir.PathTo("whole"));
  KillBeforeImportWrite(0);
  ASSERT_EQ(RunImport(whole), 0);
  const int writes = ImportWritesCounted();
  const auto expected = DoorFiles(whole);
  ASSERT_GT(writes, 6);

  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE("killed before write " + std::to_string(n));
    const LeagueConfig config = LayOut(dir.PathTo("killed-" + std::to_string(n)));
    const std::vector<int> codes = testing::RunNodes(1, [&](int) {
      KillBeforeImportWrite(n);
      RunImport(config);
    });
    ASSERT_EQ(codes, std::vector<int>{testing::kNodeSignalBase + SIGKILL});
    ExpectSound(config);

    KillBeforeImportWrite(0);
    EXPECT_EQ(RunImport(config), 0);
    ExpectSound(config);
    EXPECT_EQ(DoorFiles(config), expected);
    EXPECT_TRUE(std::filesystem::is_empty(config.inbound));
  }
}

}  // namespace
}  // namespace tovrak::exchange
