// tovrak-league import killed (SIGKILL) just before and just after each file
// change it makes (so also between the last one and a removal), then run
// again: every file holds whole records meanwhile, the league file every
// other BBS's player of before or of after (with its owner and mode), and the
// second run ends where an import that was never killed does.
#include "bbs_tree.h"
#include "kill_walk.h"
#include "pty_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "exchange/message_id.h"
#include "formats/league/standing_record.h"
#include "formats/messages/message_record.h"
#include "testing/import_fixture.h"
#include "testing/temp_dir.h"

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;
using exchange::LeagueConfig;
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

// The member's tovrak-league.cfg, beside its door files; its path.
fs::path WriteLeagueConfig(const LeagueConfig& config) {
  const fs::path path = config.doorDir / "tovrak-league.cfg";
  std::ofstream(path) << "BbsName " << config.bbsName << "\nLeagueCode " << config.leagueCode
                      << "\nAddress 1:100/2\nHub 1:100/1\nDoorDir " << config.doorDir.string() << "\nInbound "
                      << config.inbound.string() << "\nOutbound " << config.outbound.string() << "\nWorkDir "
                      << config.workDir.string() << "\nKey " << testing::kMemberKeyHex << '\n';
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  return path;
}

// A member whose own players lie between other BBSes' players, one of them
// past the league's new end (so it moves down and the file is cut), and a
// message packet with a free slot to fill and one to append.
LeagueConfig LayOut(const fs::path& root) {
  const LeagueConfig config = testing::MemberConfig(root);
  const auto other = [](int i) { return testing::StandingOf(kOtherBbs, "OLD " + std::to_string(i)); };
  const auto own = [](const std::string& name) { return testing::StandingOf(kMemberBbs, name); };
  testing::WriteStandingsFile(config, {other(0), own("A"), other(1), own("B"), other(2), other(3), own("C")});
  const fs::path league = config.doorDir / kStandingsFileName;
  EXPECT_EQ(::chown(league.c_str(), kLeagueFileOwner, kLeagueFileGroup), 0);
  EXPECT_EQ(::chmod(league.c_str(), kLeagueFileMode), 0);
  exchange::Packet standings = testing::HubPacket(exchange::PacketKind::kHubStandings, 1);
  standings.standings = {testing::StandingOf(kOtherBbs, "NEW 1"), testing::StandingOf(kOtherBbs, "NEW 2")};
  testing::Deliver(config, standings);

  testing::WriteMessageFile(config, {{.readFlag = 1, .toName = "OLD"}});
  exchange::Packet messages = testing::HubPacket(exchange::PacketKind::kHubMessages, 2);
  messages.messages = {testing::MessageOf("JOHN", kMemberBbs, 1), testing::MessageOf("JANE", kMemberBbs, 2)};
  testing::Deliver(config, messages);
  WriteLeagueConfig(config);
  return config;
}

// `tovrak-league import` on the member at `root`, killed at `point` (none for
// call 0); the calls it made are counted into `log`.
PtyExit Import(const LeagueConfig& config, const fs::path& log, const KillPoint& point) {
  PtyCommand command{.program = TOVRAK_LEAGUE_BINARY,
                     .args = {"--config=" + (config.doorDir / "tovrak-league.cfg").string(), "import"}};
  PreloadKillPoint(command, log, point);
  PtyRunner runner;
  runner.Start(command);
  return runner.Wait();
}

std::map<std::string, std::string> DoorFiles(const LeagueConfig& config) {
  std::map<std::string, std::string> files;
  for (const char* name : {kStandingsFileName, kMessageFileName, kTenBestFileName}) {
    files[name] = testing::FilesUnder(config.doorDir)[name];
  }
  return files;
}

void ExpectOwnerAndMode(const fs::path& file) {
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
  std::set<exchange::MessageId> ids;
  for (const std::string& record : testing::RecordsOf(config.doorDir / kMessageFileName, kMessageRecordLength)) {
    if (const auto id = exchange::ReadMessageId(record)) {
      EXPECT_TRUE(ids.insert(*id).second) << "message " << id->number << " twice";
    }
  }
}

TEST(ImportKillE2eTest, AKillAtAnyFileChangeIsCompletedByTheNextImport) {
  if (!KillPointUsable()) GTEST_SKIP() << "the kill point cannot be preloaded into this build";
  testing::TempWorkDir dir;
  const LeagueConfig whole = LayOut(dir.PathTo("whole"));
  const PtyExit counted = Import(whole, dir.PathTo("whole.log"), {});
  ASSERT_TRUE(counted.exited && counted.exit_code == 0) << HowItEnded(counted) << counted.output;
  const long calls = static_cast<long>(CountedCalls(dir.PathTo("whole.log")).size());
  const auto expected = DoorFiles(whole);
  ASSERT_GT(calls, 6);

  for (long n = 1; n <= calls * 2; ++n) {
    const KillPoint point{.call = (n + 1) / 2, .before = n % 2 == 1};
    SCOPED_TRACE("killed " + point.Describe());
    const LeagueConfig config = LayOut(dir.PathTo("killed-" + std::to_string(n)));
    const PtyExit killed = Import(config, dir.PathTo("killed.log"), point);
    ASSERT_EQ(killed.signal, SIGKILL) << HowItEnded(killed) << killed.output;
    ExpectSound(config);

    const PtyExit again = Import(config, dir.PathTo("again.log"), {});
    EXPECT_TRUE(again.exited && again.exit_code == 0) << HowItEnded(again) << again.output;
    ExpectSound(config);
    EXPECT_EQ(DoorFiles(config), expected);
    EXPECT_TRUE(fs::is_empty(config.inbound));
  }
}

}  // namespace
}  // namespace tovrak::e2e
