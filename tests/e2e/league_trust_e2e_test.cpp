// The league's trust at its edges, with real door games and binkd between a
// hub and its members: a member cannot speak for another, a member that lost
// its work folder comes back by itself, and a league that had no keys takes
// them one BBS at a time without losing a message.
#include "league_binkd.h"
#include "league_visits.h"
#include "league_world.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "exchange/league_key.h"
#include "exchange/outbound.h"
#include "exchange/packet.h"
#include "formats/league/standing_record.h"
#include "formats/records/player_record.h"

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

fs::path WorkDir(const LeagueBbs& bbs) { return bbs.tree.DoorDir() / "league"; }
std::string Log(const LeagueBbs& bbs) { return ReadFile(WorkDir(bbs) / "league.log"); }

exchange::FtnAddress Address(const LeagueBbs& bbs) { return *exchange::ParseFtnAddress(bbs.address); }

class LeagueTrustE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(BinkdProgram().empty()) << "binkd is not installed (Debian package binkd)";
    world_.StartServers();
  }

  void Step(const LeagueBbs& bbs, const std::string& command, int expected = 0) {
    const PtyExit run = world_.League(bbs, command);
    EXPECT_TRUE(run.exited && run.exit_code == expected) << command << " on " << bbs.name << ": " << HowItEnded(run)
                                                         << '\n' << run.output;
  }

  // Every member's league file holds exactly `players` ((BBS, name) to (won, lost)).
  void ExpectEveryMemberHolds(const std::map<std::pair<std::string, std::string>, std::pair<int, int>>& players) {
    for (std::size_t i = 0; i < world_.members(); ++i) {
      EXPECT_EQ(ReadStandings(world_.member(i).tree.DoorDir()).players, players) << world_.member(i).name;
    }
  }

  LeagueWorld world_{{"Alpha BBS", "Bravo BBS"}};
};

// Alpha writes a packet that claims to be Bravo's, with Bravo's name and a
// player of Bravo's, signed with Alpha's own key, and sends it through its
// mailer: the hub refuses it.
TEST_F(LeagueTrustE2eTest, AMemberCannotSpeakForAnother) {
  LeagueBbs& alpha = world_.member(0);
  LeagueBbs& bravo = world_.member(1);
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(alpha, "Ann Alpha"));
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(bravo, "Ben Bravo"));
  ASSERT_TRUE(world_.Round());

  PlayerRecord forger;
  forger.playerName = "FORGER";
  forger.gamesWon = 99;
  const std::vector<uint8_t> record = NewStanding(forger, bravo.name);
  exchange::Packet forged{.header = {.kind = exchange::PacketKind::kMemberExport, .leagueCode = LeagueWorld::kLeagueCode,
                                     .sender = Address(bravo), .senderBbs = bravo.name, .sequence = 99,
                                     .createdAt = 1'800'000'000, .epoch = 0xF0F0},
                          .standings = {std::string(record.begin(), record.end())}};
  const fs::path file = alpha.tree.root() / exchange::PacketFileName(forged.header);
  WriteFile(file, exchange::EncodePacket(forged, {{Address(bravo), *exchange::ParseLeagueKey(alpha.key)}}));
  exchange::AddToFlowFile(exchange::FlowFilePath(alpha.binkd->Outbound(), 1, Address(world_.hub())), file, true);
  ASSERT_TRUE(alpha.binkd->Poll(world_.hub().address)) << ReadFile(alpha.binkd->Log());

  Step(world_.hub(), "hub", 1);
  EXPECT_NE(Log(world_.hub()).find("no valid signature for 1:100/3"), std::string::npos) << Log(world_.hub());
  EXPECT_TRUE(fs::exists(world_.hub().binkd->Inbound() / "bad" / file.filename()));
  ASSERT_TRUE(world_.Round());
  ExpectEveryMemberHolds({{{"Alpha BBS", "ANN ALPHA"}, {0, 1}}, {{"Bravo BBS", "BEN BRAVO"}, {0, 1}}});
}

// Bravo's work folder is lost (its state, its numbers): its next export
// starts a new epoch from sequence 1, and the hub takes it in that round.
TEST_F(LeagueTrustE2eTest, AMemberThatLostItsWorkFolderComesBackInTheNextRound) {
  LeagueBbs& bravo = world_.member(1);
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(world_.member(0), "Ann Alpha"));
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(bravo, "Ben Bravo"));
  ASSERT_TRUE(world_.Round());
  ASSERT_TRUE(world_.Round());

  fs::remove_all(WorkDir(bravo));
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(bravo, "Ben Bravo"));
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(bravo, "Bea Bravo"));
  ASSERT_TRUE(world_.Round());
  EXPECT_NE(Log(world_.hub()).find("1:100/3 started again with a new state, epoch"), std::string::npos)
      << Log(world_.hub());
  ExpectEveryMemberHolds({{{"Alpha BBS", "ANN ALPHA"}, {0, 1}},
                          {{"Bravo BBS", "BEN BRAVO"}, {0, 2}},
                          {{"Bravo BBS", "BEA BRAVO"}, {0, 1}}});
  const PtyExit status = world_.League(world_.hub(), "status");
  EXPECT_NE(status.output.find("started again 1 time"), std::string::npos) << status.output;
}

// The hub is killed (-9) while it holds a member's busy flag, writing the
// round's flow files: its next run finds the flag's process gone, removes it
// and completes the round by itself.
TEST_F(LeagueTrustE2eTest, AHubKilledHoldingABusyFlagCompletesTheRoundByItself) {
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(world_.member(0), "Ann Alpha"));
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(world_.member(1), "Ben Bravo"));
  for (std::size_t i = 0; i < world_.members(); ++i) {
    Step(world_.member(i), "export");
    ASSERT_TRUE(world_.member(i).binkd->Poll(world_.hub().address));
  }
  const PtyExit killed = world_.LeagueWith(world_.hub(), "hub", {"TOVRAK_KILL_FILE=.bsy"}, TOVRAK_KILL_POINT);
  ASSERT_EQ(killed.signal, SIGKILL) << HowItEnded(killed) << killed.output;
  bool flagLeft = false;
  for (const auto& entry : fs::directory_iterator(world_.hub().binkd->Outbound())) {
    flagLeft = flagLeft || entry.path().extension() == ".bsy";
  }
  ASSERT_TRUE(flagLeft);

  // Until then the hub's binkd would refuse that member (its flag says busy).
  Step(world_.hub(), "hub");
  EXPECT_NE(Log(world_.hub()).find("removed the stale busy flag"), std::string::npos) << Log(world_.hub());
  for (std::size_t i = 0; i < world_.members(); ++i) {
    ASSERT_TRUE(world_.member(i).binkd->Poll(world_.hub().address)) << ReadFile(world_.member(i).binkd->Log());
    Step(world_.member(i), "import");
  }
  ExpectEveryMemberHolds({{{"Alpha BBS", "ANN ALPHA"}, {0, 1}}, {{"Bravo BBS", "BEN BRAVO"}, {0, 1}}});
}

// The first version's state file: no format or epoch lines, peers with five values.
void AsFirstVersionState(const fs::path& file) {
  std::istringstream lines(ReadFile(file));
  std::ostringstream out;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "next-sequence" || word == "next-message") out << line << '\n';
    if (word != "peer") continue;
    out << word;
    for (int i = 0; i < 5 && words >> word; ++i) out << ' ' << word;
    out << '\n';
  }
  WriteFile(file, out.str());
}


// A league of the first version (no keys) with a message sent by Alpha and
// waiting at the hub for Bravo, and a second still in Alpha's out/, takes its
// keys as the README orders it: both messages reach Bravo, and every packet
// is signed from then on.
TEST(LeagueUpgradeE2eTest, AnUpgradeFromAnUnsignedLeagueLosesNoMessage) {
  ASSERT_FALSE(BinkdProgram().empty()) << "binkd is not installed (Debian package binkd)";
  LeagueWorld unsigned_world({"Alpha BBS", "Bravo BBS"}, false);
  unsigned_world.StartServers();
  LeagueBbs& alpha = unsigned_world.member(0);
  LeagueBbs& bravo = unsigned_world.member(1);
  LeagueBbs& hub = unsigned_world.hub();
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(alpha, "Ann Alpha"));
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(bravo, "Ben Bravo"));
  ASSERT_TRUE(unsigned_world.Round());

  ASSERT_NO_FATAL_FAILURE(WriteToPlayer(alpha, "Ann Alpha", "BEN BRAVO", "Bravo BBS", "FIRST PITCH"));
  EXPECT_EQ(unsigned_world.League(alpha, "export").exit_code, 0);
  ASSERT_TRUE(alpha.binkd->Poll(hub.address));
  EXPECT_EQ(unsigned_world.League(hub, "hub").exit_code, 0);  // its mail for Bravo waits in the hub's out/
  ASSERT_NO_FATAL_FAILURE(WriteToPlayer(alpha, "Ann Alpha", "BEN BRAVO", "Bravo BBS", "SECOND PITCH"));
  EXPECT_EQ(unsigned_world.League(alpha, "export").exit_code, 0);  // waits in Alpha's out/
  for (const LeagueBbs* bbs : {&hub, &alpha, &bravo}) AsFirstVersionState(WorkDir(*bbs) / "league.state");

  unsigned_world.AddKeys();
  ASSERT_TRUE(unsigned_world.Round());
  ASSERT_TRUE(unsigned_world.Round());
  const std::string messages = ReadFile(bravo.tree.DoorDir() / "TOVRAK.MSG");
  EXPECT_NE(messages.find("FIRST PITCH"), std::string::npos);
  EXPECT_NE(messages.find("SECOND PITCH"), std::string::npos);
  EXPECT_NE(Log(alpha).find("upgrade: league.state converted"), std::string::npos) << Log(alpha);
  EXPECT_NE(Log(alpha).find("upgrade: signed"), std::string::npos) << Log(alpha);
  for (const LeagueBbs* member : {&alpha, &bravo}) {
    EXPECT_NE(Log(hub).find(member->address + " signs its packets from now on"), std::string::npos) << Log(hub);
    EXPECT_NE(Log(*member).find("the hub 1:100/1 signs its packets from now on"), std::string::npos) << Log(*member);
  }
}

}  // namespace
}  // namespace tovrak::e2e
