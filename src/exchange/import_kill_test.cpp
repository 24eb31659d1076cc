// An import killed before any one of its writes, then run again: every file
// holds whole records meanwhile, the league file every other BBS's player of
// before or of after (with its owner and mode), and the second run ends where
// an import that was never killed does.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
const std::set<std::string> kOthersBefore{"OLD 0", "OLD 1", "OLD 2", "OLD 3"};
const std::set<std::string> kOthersAfter{"NEW 1", "NEW 2"};
// The league file's owner and mode as a cron import run by another user finds
// them (the owner only where the test may give one away).
constexpr mode_t kLeagueFileMode = 0640;
const uid_t kLeagueFileOwner = ::geteuid() == 0 ? 4321 : ::geteuid();
const gid_t kLeagueFileGroup = ::geteuid() == 0 ? 4322 : ::getegid();

// A member whose own players lie between other BBSes' players, one of them
// past the league's new end (so it moves down and the file is cut), and a
// message packet with a free slot to fill and one to append.
LeagueConfig LayOut(const std::filesystem::path& root) {
  const LeagueConfig config = testing::MemberConfig(root);
  const auto other = [](int i) { return testing::StandingOf(kOtherBbs, "OLD " + std::to_string(i)); };
  const auto own = [](const std::string& name) { return testing::StandingOf(kMemberBbs, name); };
  testing::WriteStandingsFile(config, {other(0), own("A"), other(1), own("B"), other(2), other(3), own("C")});
  const std::filesystem::path league = config.doorDir / kStandingsFileName;
  EXPECT_EQ(::chown(league.c_str(), kLeagueFileOwner, kLeagueFileGroup), 0);
  EXPECT_EQ(::chmod(league.c_str(), kLeagueFileMode), 0);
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

void ExpectOwnerAndMode(const std::filesystem::path& file) {
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kLeagueFileOwner);
  EXPECT_EQ(info.st_gid, kLeagueFileGroup);
  EXPECT_EQ(info.st_mode & 07777, kLeagueFileMode);
}

// What must hold after a kill anywhere: whole records, every own player
// there, the other BBSes' players all of before or all of after, the league
// file's owner and mode kept, no message twice.
void ExpectSound(const LeagueConfig& config) {
  const auto files = testing::FilesUnder(config.doorDir);
  EXPECT_EQ(files.at(kStandingsFileName).size() % kStandingRecordLength, 0u);
  EXPECT_EQ(files.at(kMessageFileName).size() % kMessageRecordLength, 0u);
  std::set<std::string> own;
  std::set<std::string> others;
  for (const std::string& record : testing::RecordsOf(config.doorDir / kStandingsFileName, kStandingRecordLength)) {
    const Standing standing = DecodeStanding({reinterpret_cast<const uint8_t*>(record.data()), record.size()});
    if (TrimRight(standing.playerBbs) == kMemberBbs) own.insert(TrimRight(standing.playerName));
    if (TrimRight(standing.playerBbs) == kOtherBbs) others.insert(TrimRight(standing.playerName));
  }
  EXPECT_EQ(own, std::set<std::string>(kOwnPlayers.begin(), kOwnPlayers.end()));
  EXPECT_TRUE(others == kOthersBefore || others == kOthersAfter) << others.size() << " other players";
  ExpectOwnerAndMode(config.doorDir / kStandingsFileName);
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
