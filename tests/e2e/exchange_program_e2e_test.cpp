// tovrak-league run from the build tree: its answers to --help, --version
// and a bad command line, and an export found through TOVRAK_LEAGUE_CONFIG
// whose relative paths are taken from the configuration file's folder.
#include "bbs_tree.h"
#include "pty_runner.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/league/standing_record.h"
#include "exchange/outbound.h"
#include "exchange/league_key.h"
#include "exchange/packet.h"

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

// Starts tovrak-league on a pseudo-terminal and waits for it to end, so each call is one whole
// run; `preload` lets a test pass a library such as the kill-point one.
PtyExit RunLeague(std::vector<std::string> args, std::vector<std::string> env = {}, const std::string& cwd = "",
                  const std::string& preload = "") {
  PtyRunner runner;
  PtyCommand command{TOVRAK_LEAGUE_BINARY, std::move(args), std::move(env), cwd, false};
  command.preload = preload;
  runner.Start(command);
  return runner.Wait();
}

TEST(ExchangeProgramE2eTest, AnswersHelpVersionAndBadCommandLines) {
  const PtyExit version = RunLeague({"--version"});
  EXPECT_EQ(version.exit_code, 0) << HowItEnded(version);
  // TOVRAK_VERSION must be a string literal, because it is joined to "tovrak-league " at compile
  // time.
  EXPECT_NE(version.output.find("tovrak-league " TOVRAK_VERSION), std::string::npos) << version.output;
  const PtyExit help = RunLeague({"--help"});
  EXPECT_EQ(help.exit_code, 0) << HowItEnded(help);
  EXPECT_NE(help.output.find("README.md"), std::string::npos) << help.output;
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Each case pairs a command line with a fragment of the message it must print. All three must
  // exit with code 2. The missing configuration is matched only up to "/nowhere", so the message
  // may go on as it likes after the folder.
  for (const Case& c : {Case{{"sync"}, "unknown command sync"}, Case{{}, "no command given"},
                        Case{{"-c", "/nowhere/league.cfg", "export"}, "cannot read the configuration file /nowhere"}}) {
    const PtyExit run = RunLeague(c.args);
    EXPECT_TRUE(run.exited && run.exit_code == 2) << HowItEnded(run);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

// new-key needs no configuration: each run prints a new key that a Key
// line takes.
TEST(ExchangeProgramE2eTest, NewKeyPrintsANewKeyEachRun) {
  const PtyExit first = RunLeague({"new-key"});
  const PtyExit second = RunLeague({"new-key"});
  ASSERT_TRUE(first.exited && first.exit_code == 0 && second.exit_code == 0) << HowItEnded(first) << first.output;
  // The key is the output up to the first CR or LF. The terminal may end the line with CR LF, so
  // both end it.
  const std::string key = first.output.substr(0, first.output.find_first_of("\r\n"));
  EXPECT_EQ(key.size(), 64u) << first.output;
  EXPECT_TRUE(exchange::ParseLeagueKey(key).has_value()) << key;
  // The second run must not print the first key, which shows that keys are not fixed.
  EXPECT_EQ(second.output.find(key), std::string::npos);
}

TEST(ExchangeProgramE2eTest, ExportsFromTheDoorDirectoryTheConfigurationNames) {
  const BbsTree tree;
  const fs::path league = tree.root() / "league";
  const fs::path door = league / "door";
  fs::create_directories(door);
  PlayerRecord player;
  player.playerName = "AMY";
  const std::vector<uint8_t> top = NewScoreToBeatRecord();
  const std::vector<uint8_t> amy = NewStanding(player, "The Dugout");
  // TOVRAK.ISC holds the score-to-beat record followed by AMY's standing, byte for byte.
  WriteFile(door / "TOVRAK.ISC", std::string(top.begin(), top.end()) + std::string(amy.begin(), amy.end()));
  // DoorDir, Inbound and Outbound are relative here. They only reach the files made above if they
  // are taken from league.cfg's folder.
  WriteFile(league / "league.cfg", "BbsName The Dugout\nLeagueCode 01\nAddress 1:100/2\nHub 1:100/1\n"
                                   "DoorDir door\nInbound in\nOutbound outbound\n");
  const std::vector<std::string> env = {"TOVRAK_LEAGUE_CONFIG=" + (league / "league.cfg").string()};

  // The working directory is the tree's root, not the league folder. Paths taken from the working
  // directory would therefore miss door/TOVRAK.ISC.
  const PtyExit run = RunLeague({"export"}, env, tree.root().string());
  ASSERT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run) << "\n" << run.output;
  const std::vector<fs::path> sent = exchange::PacketsIn(door / "league" / "out");
  ASSERT_EQ(sent.size(), 1U) << run.output;
  // The flow file is named for the hub 1:100/1 as four hex digits of net and four of node: 100 is
  // 0064 and 1 is 0001. It must hold exactly one line, "^" followed by the packet's path.
  EXPECT_EQ(ReadFile(league / "outbound" / "00640001.flo"), "^" + sent[0].string() + "\n");

  // Run with the same configuration but no working directory, status must report the packet just
  // sent as sent #1.
  const PtyExit status = RunLeague({"status"}, env);
  EXPECT_EQ(status.exit_code, 0) << HowItEnded(status);
  EXPECT_NE(status.output.find("the hub"), std::string::npos) << status.output;
  EXPECT_NE(status.output.find("sent #1 at"), std::string::npos) << status.output;
}

// The other role's command is refused with one line before a file is
// touched: the hub's packets stay in the inbound, no work folder is made.
TEST(ExchangeProgramE2eTest, OtherRolesCommandTouchesNothing) {
  const BbsTree tree;
  const fs::path league = tree.root() / "league";
  fs::create_directories(league / "door");
  fs::create_directories(league / "in");
  // The hub's packet must come through the refused runs with these exact bytes.
  WriteFile(league / "in" / "1-100-1-0-7-2.tlp", "a packet from the hub");
  const std::string common = "LeagueCode 01\nHub 1:100/1\nDoorDir door\nInbound in\nOutbound outbound\n";
  // Only hub.cfg has a Member line; member.cfg differs only in name and address.
  WriteFile(league / "hub.cfg", "BbsName The Hub\nAddress 1:100/1\n" + common + "Member 1:100/2 secret The Dugout\n");
  WriteFile(league / "member.cfg", "BbsName The Dugout\nAddress 1:100/2\n" + common);
  struct Case {
    const char* config;
    const char* command;
    const char* says;
  };
  for (const Case& c : {Case{"hub.cfg", "import", "import is a member's command, and this configuration is the hub's"},
                        Case{"hub.cfg", "export", "export is a member's command"},
                        Case{"member.cfg", "hub", "hub is the hub's command, and this configuration is a member's"}}) {
    // Each command is given to the configuration of the other role and must be refused with exit
    // code 2.
    const PtyExit run = RunLeague({"-c", (league / c.config).string(), c.command});
    EXPECT_TRUE(run.exited && run.exit_code == 2) << HowItEnded(run);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  EXPECT_EQ(ReadFile(league / "in" / "1-100-1-0-7-2.tlp"), "a packet from the hub");
  // Nothing may be made either: no "bad" folder in the inbound, no door/league work folder and no
  // outbound.
  EXPECT_FALSE(fs::exists(league / "in" / "bad"));
  EXPECT_FALSE(fs::exists(league / "door" / "league"));
  EXPECT_FALSE(fs::exists(league / "outbound"));
}

// A hub killed (-9) while it holds a member's busy flag leaves the flag; the
// next run finds its process gone, removes it with a log line and completes
// the round by itself.
TEST(ExchangeProgramE2eTest, HubKilledHoldingABusyFlagCompletesTheRoundNextRun) {
  const BbsTree tree;
  const fs::path league = tree.root() / "league";
  fs::create_directories(league / "door");
  fs::create_directories(league / "in");
  WriteFile(league / "hub.cfg", "BbsName The Hub\nLeagueCode 01\nAddress 1:100/1\nHub 1:100/1\nDoorDir door\n"
                                "Inbound in\nOutbound outbound\nMember 1:100/2 secret The Dugout\n");
  PlayerRecord amy;
  amy.playerName = "AMY";
  const std::vector<uint8_t> record = NewStanding(amy, "The Dugout");
  // Unsigned, as a member without a Key still writes.
  exchange::Packet packet{.header = {.version = exchange::kUnsignedPacketVersion,
                                     .kind = exchange::PacketKind::kMemberExport, .leagueCode = "01",
                                     .sender = {1, 100, 2, 0}, .senderBbs = "The Dugout", .sequence = 1,
                                     .createdAt = 1'780'000'000},
                          .standings = {std::string(record.begin(), record.end())}};
  // The packet goes into the inbound under the name its header gives, as the member would send it.
  WriteFile(league / "in" / exchange::PacketFileName(packet.header), exchange::EncodePacket(packet));
  const std::vector<std::string> hub = {"-c", (league / "hub.cfg").string(), "hub"};

  // With the kill-point library preloaded and TOVRAK_KILL_FILE set to .bsy, the run is expected to
  // end by SIGKILL while it holds the busy flag.
  const PtyExit killed = RunLeague(hub, {"TOVRAK_KILL_FILE=.bsy"}, "", TOVRAK_KILL_POINT);
  ASSERT_EQ(killed.signal, SIGKILL) << HowItEnded(killed) << killed.output;
  // The busy flag is named for the member 1:100/2: net 100 is 0064 and node 2 is 0002.
  ASSERT_TRUE(fs::exists(league / "outbound" / "00640002.bsy"));

  // The second run has no preload, so it must run through and deal with the flag left behind.
  const PtyExit again = RunLeague(hub);
  EXPECT_TRUE(again.exited && again.exit_code == 0) << HowItEnded(again) << again.output;
  EXPECT_NE(again.output.find("removed the stale busy flag " + (league / "outbound" / "00640002.bsy").string() +
                              ": its process"),
            std::string::npos)
      << again.output;
  EXPECT_FALSE(fs::exists(league / "outbound" / "00640002.bsy"));
  // The hold flow file for the member must list a packet whose name ends in -2.tlp.
  const std::string flow = ReadFile(league / "outbound" / "00640002.hlo");
  EXPECT_NE(flow.find("-2.tlp"), std::string::npos) << flow;  // the round's standings packet
  // An empty inbound shows that the member's export was taken in by the round.
  EXPECT_TRUE(exchange::PacketsIn(league / "in").empty());
}

}  // namespace
}  // namespace tovrak::e2e
