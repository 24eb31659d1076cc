/*
 * Tests RunHub end to end. The HubTest fixture sets up a hub with three members in a scratch
 * directory and drops signed member packets into the inbound. After each run, the tests decode
 * what the hub left: the packets in work/out, each member's flow file, the league state, hub.dat
 * and league.log. Together they cover merging standings, refusing bad packets, replays, sending
 * each message once, rounds cut short or failed, flow-file cleanup, mail flavours, a damaged
 * store, epoch restarts, packet signing, store upgrade and a hub whose own BBS plays.
 */
#include "exchange/hub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/text_util.h"
#include "exchange/hub_accept.h"
#include "exchange/hub_store.h"
#include "exchange/league_state.h"
#include "exchange/mail_flavour.h"
#include "exchange/message_id.h"
#include "exchange/outbound.h"
#include "exchange/packet.h"
#include "formats/league/standing_record.h"
#include "formats/messages/message_record.h"
#include "formats/records/player_record.h"
#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

namespace fs = std::filesystem;

// The hub's address, used below as both config.address and config.hub; the three members differ
// only in node, which KeyOf and EpochOf read.
const FtnAddress kHub{1, 100, 1, 0};
const FtnAddress kAlpha{1, 100, 2, 0};
const FtnAddress kBeta{1, 100, 3, 0};
const FtnAddress kGamma{1, 100, 4, 0};

// Each member's key: its last byte's digit repeated.
LeagueKey KeyOf(const FtnAddress& member) { return *ParseLeagueKey(std::string(64, static_cast<char>('0' + member.node))); }
// Each member's packets carry a fixed epoch derived from its node, so the hub sees one steady
// epoch per member unless a test sets another; kAlpha's is 0xE000 + 2 = 0xE002.
uint64_t EpochOf(const FtnAddress& member) { return 0xE000 + static_cast<uint64_t>(member.node); }

// A standing record's bytes as a string. `bbs` is the BBS the record names, which the hub compares
// with the sender's own BBS name (see AnotherBbsRecord).
std::string Standing(const std::string& bbs, const std::string& name, int won, int lost) {
  const std::vector<uint8_t> bytes =
      NewStanding({.playerName = name, .gamesWon = won, .gamesLost = lost, .lastOnDate = "12-01-26"}, bbs);
  return {bytes.begin(), bytes.end()};
}

// A message record with its id stamped on. The hub reads that id back to send each message once
// and to log repeats.
std::string Message(const FtnAddress& origin, uint32_t number, const std::string& fromBbs, const std::string& toBbs,
                    const std::string& subject) {
  const std::vector<uint8_t> bytes = EncodeMessageRecord(
      {.toName = "CASEY", .fromName = "ROBIN", .msgDate = "12-01-2026", .fromBbs = fromBbs, .toBbs = toBbs,
       .lines = {"Good game."}, .subject = subject});
  std::string record(bytes.begin(), bytes.end());
  // The id is stamped after encoding, so ReadMessageId later finds (origin, number) in the record.
  StampMessageId(record, {origin, number});
  return record;
}

// The packet's bytes as its sender signs them (with its own key).
std::string Signed(const Packet& packet) {
  // Only the sender's own key is used; the forged cases call EncodePacket directly with other key
  // lists or none.
  return EncodePacket(packet, {{packet.header.sender, KeyOf(packet.header.sender)}});
}

// A hub with three members, its folders in a scratch directory.
class HubTest : public ::testing::Test {
 protected:
  // The inbound and outbound folders are created here, but work/ is not, so the tests see only
  // what RunHub makes there.
  HubTest() {
    config.bbsName = "League Hub";
    config.leagueCode = "01";
    config.address = kHub;
    config.hub = kHub;
    config.doorDir = dir.Path();
    config.inbound = fs::path(dir.Path()) / "inbound";
    config.outbound = fs::path(dir.Path()) / "outbound";
    config.workDir = fs::path(dir.Path()) / "work";
    // Each entry gives an address, a password, a BBS name and a key. The BBS name is what the hub
    // holds a sender's header, records and messages to.
    config.members = {{kAlpha, "PW1", "Alpha BBS", KeyOf(kAlpha)},
                      {kBeta, "PW2", "Beta BBS", KeyOf(kBeta)},
                      {kGamma, "PW3", "Gamma BBS", KeyOf(kGamma)}};
    fs::create_directories(config.inbound);
    fs::create_directories(config.outbound);
  }

  // A member's packet with that member's fixed epoch; the kind is left at its default and messages
  // default to none.
  static Packet FromMember(const FtnAddress& sender, const std::string& bbs, uint32_t sequence,
                           std::vector<std::string> standings, std::vector<std::string> messages = {}) {
    return {.header = {.leagueCode = "01", .sender = sender, .senderBbs = bbs, .sequence = sequence,
                       .epoch = EpochOf(sender)},
            .standings = std::move(standings),
            .messages = std::move(messages)};
  }
  // The packet's file in the inbound folder, signed by its sender.
  fs::path Drop(const Packet& packet) {
    // Named by PacketFileName from the header, so the hub finds the name a member would give it.
    const fs::path file = config.inbound / PacketFileName(packet.header);
    // dir.Write takes a path relative to the scratch directory, hence fs::relative.
    dir.Write(fs::relative(file, dir.Path()), Signed(packet));
    return file;
  }

  // The hub's packets of `kind` in its out folder, oldest first.
  std::vector<Packet> Sent(PacketKind kind) const {
    std::vector<Packet> packets;
    // No out folder yet gives an empty list rather than an error.
    if (!fs::exists(config.workDir / "out")) return packets;
    for (const fs::path& file : PacketsIn(config.workDir / "out")) {
      // Files that do not decode are skipped, as are packets of any other kind.
      std::optional<Packet> packet = DecodePacket(dir.Read(fs::relative(file, dir.Path()))).packet;
      if (packet && packet->header.kind == kind) packets.push_back(std::move(*packet));
    }
    // Sorted by header sequence rather than by file order, so back() is the latest the hub wrote.
    std::ranges::sort(packets, {}, [](const Packet& p) { return p.header.sequence; });
    return packets;
  }
  // A member's flow file of the hub's default flavour, hold.
  fs::path FlowPath(const FtnAddress& member) const {
    // The hold flavour is what a member gets when config.memberMail has no entry for it, as
    // EachMembersFlowFileHasItsMailFlavour checks.
    return FlowFilePath(config.outbound, 1, member, MailFlavour::kHold);
  }
  std::string FlowFile(const FtnAddress& member) const { return dir.Read(fs::relative(FlowPath(member), dir.Path())); }
  // The packets of `kind` a member's flow file names.
  size_t NamedIn(const FtnAddress& member, PacketKind kind) const {
    // Counts flow-file lines ending in "-<kind number>.tlp"; for a kind whose number is 3, the
    // suffix searched for is "-3.tlp\n".
    const std::string suffix = "-" + std::to_string(static_cast<int>(kind)) + ".tlp\n";
    const std::string text = FlowFile(member);
    size_t count = 0;
    // Each search restarts one character past the previous hit, so each line is counted once.
    for (size_t at = text.find(suffix); at != std::string::npos; at = text.find(suffix, at + 1)) ++count;
    return count;
  }
  // The hub keeps hub.dat and league.log under work/.
  std::string HubFile(const std::string& name) const { return dir.Read("work/" + name); }

  testing::TempWorkDir dir;
  LeagueConfig config;
};

// Player names in the packet's record order, with their padding kept, as the expected strings
// below show.
std::vector<std::string> PlayerNames(const Packet& packet) {
  std::vector<std::string> names;
  for (const std::string& record : packet.standings) names.push_back(DecodeStanding(RecordBytes(record)).playerName);
  return names;
}

TEST_F(HubTest, TakesMembersPacketsAndSendsTheWholeLeague) {
  // Alpha names itself in other case with trailing spaces, and one record gives its BBS in
  // capitals. Both are taken. The control character in a player name comes back as a space.
  Drop(FromMember(kAlpha, "ALPHA BBS  ", 1, {Standing("Alpha BBS", "ROBIN", 5, 1), Standing("ALPHA BBS", "KI\aM", 2, 2)}));
  Drop(FromMember(kBeta, "Beta BBS", 1, {Standing("Beta BBS", "CASEY", 8, 0)}));
  // A run whose packets are all taken exits with 0.
  ASSERT_EQ(RunHub(config), 0);

  // Applied packets are taken out of the inbound.
  EXPECT_TRUE(PacketsIn(config.inbound).empty());
  const std::vector<Packet> rounds = Sent(PacketKind::kHubStandings);
  ASSERT_EQ(rounds.size(), 1u);
  const Packet& round = rounds[0];
  EXPECT_EQ(round.header.sender, kHub);
  EXPECT_EQ(round.header.leagueCode, "01");
  // Alpha's two records come first, then Beta's.
  EXPECT_EQ(PlayerNames(round), (std::vector<std::string>{"ROBIN                    ", "KI M                     ",
                                                          "CASEY                    "}));
  // The score to beat is held by Beta's player, whose record decodes to a score of 8.0.
  ASSERT_TRUE(round.scoreToBeat.has_value());
  const ScoreToBeat top = DecodeScoreToBeat(RecordBytes(*round.scoreToBeat));
  EXPECT_EQ(TrimRight(top.holderName), "CASEY");
  EXPECT_EQ(TrimRight(top.holderBbs), "Beta BBS");
  EXPECT_EQ(top.score, 8.0);
  // The ten-best text ranks Beta's player first and the renamed "KI M" third.
  EXPECT_NE(round.tenBest.find(" 1. CASEY"), std::string::npos);
  EXPECT_NE(round.tenBest.find(" 3. KI M"), std::string::npos);

  // Every member is sent the one file, which stays until each has it.
  const std::string file = (config.workDir / "out" / PacketFileName(round.header)).string();
  // Gamma sent nothing but still gets the round. No member's line has '^', which in a flow file
  // asks the mailer to delete the file once that one member has it.
  for (const FtnAddress& member : {kAlpha, kBeta, kGamma}) {
    EXPECT_NE(FlowFile(member).find(file), std::string::npos) << ToString(member);
    EXPECT_EQ(FlowFile(member).find('^'), std::string::npos) << ToString(member);
  }
  const LeagueState state = LoadLeagueState(config.workDir);
  // Alpha's packet was sequence 1. Gamma's lastSent is the round's sequence even though Gamma
  // never sent a packet.
  EXPECT_EQ(state.peers.at(kAlpha).lastApplied, 1u);
  EXPECT_EQ(state.peers.at(kGamma).lastSent, round.header.sequence);
}

TEST_F(HubTest, AMembersNewRecordsReplaceItsOldOnes) {
  Drop(FromMember(kAlpha, "Alpha BBS", 1, {Standing("Alpha BBS", "ROBIN", 1, 0), Standing("Alpha BBS", "KIM", 0, 1)}));
  Drop(FromMember(kBeta, "Beta BBS", 1, {Standing("Beta BBS", "CASEY", 2, 0)}));
  ASSERT_EQ(RunHub(config), 0);
  // Only Alpha sends this time, so Beta's record must come from hub.dat.
  Drop(FromMember(kAlpha, "Alpha BBS", 2, {Standing("Alpha BBS", "ROBIN", 6, 0)}));
  ASSERT_EQ(RunHub(config), 0);

  const std::vector<Packet> rounds = Sent(PacketKind::kHubStandings);
  ASSERT_FALSE(rounds.empty());
  const Packet& latest = rounds.back();
  // Alpha's two old records are replaced by its one new record; Beta's follows.
  ASSERT_EQ(latest.standings.size(), 2u);
  EXPECT_EQ(DecodeStanding(RecordBytes(latest.standings[0])).won, 6);
  EXPECT_EQ(TrimRight(DecodeStanding(RecordBytes(latest.standings[1])).playerName), "CASEY");
  // Alpha's player at 6 wins and 0 losses now beats Beta's at 2 and 0.
  EXPECT_EQ(TrimRight(DecodeScoreToBeat(RecordBytes(*latest.scoreToBeat)).holderName), "ROBIN");
}

// A packet the hub must not take: each is moved into bad/, logged, and
// changes nothing the hub keeps or sends.
struct Refused {
  // Suffix of the generated test name.
  const char* name;
  std::function<std::string(Packet)> bytes;  // the file's bytes, from a packet Alpha could send
  // Text that league.log must contain after the refusal.
  const char* logged;
};

// Each Refused value runs MovedToBadAndChangesNothing in a fresh HubTest fixture.
class HubRefusalTest : public HubTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(HubRefusalTest, MovedToBadAndChangesNothing) {
  // A first round from Beta alone, so there is a store, a state and a round to compare against.
  Drop(FromMember(kBeta, "Beta BBS", 1, {Standing("Beta BBS", "CASEY", 2, 0)}));
  ASSERT_EQ(RunHub(config), 0);
  const std::string store = HubFile(kHubStoreName);
  const LeagueState before = LoadLeagueState(config.workDir);

  // Alpha's packet carries a standing and a message to Beta, so taking it by mistake would change
  // hub.dat and send mail.
  const Packet packet = FromMember(kAlpha, "Alpha BBS", 1, {Standing("Alpha BBS", "ROBIN", 5, 1)},
                                   {Message(kAlpha, 1, "Alpha BBS", "Beta BBS", "Hello")});
  const fs::path file = config.inbound / PacketFileName(packet.header);
  // The file keeps the name of the unchanged packet whatever the lambda alters, so the refusal has
  // to come from the bytes inside.
  dir.Write(fs::relative(file, dir.Path()), GetParam().bytes(packet));
  // A refused packet alone makes the run exit with 1.
  EXPECT_EQ(RunHub(config), 1);

  EXPECT_TRUE(PacketsIn(config.inbound).empty());
  EXPECT_TRUE(fs::exists(config.inbound / "bad" / file.filename()));
  EXPECT_NE(HubFile("league.log").find(GetParam().logged), std::string::npos) << HubFile("league.log");
  // hub.dat is compared byte for byte with its copy from before.
  EXPECT_EQ(HubFile(kHubStoreName), store);
  // Still only the first round, and no mail packet at all.
  EXPECT_EQ(Sent(PacketKind::kHubStandings).size(), 1u);
  EXPECT_TRUE(Sent(PacketKind::kHubMessages).empty());
  // Alpha has a peer entry after the run only if it had one before.
  EXPECT_EQ(LoadLeagueState(config.workDir).peers.count(kAlpha), before.peers.count(kAlpha));
}

INSTANTIATE_TEST_SUITE_P(
    Packets, HubRefusalTest,
    ::testing::Values(
        Refused{"NotAMember",
                [](Packet p) {
                  // An address that is not in the Member table, signed with a key of its own.
                  p.header.sender = {1, 100, 9, 0};
                  return Signed(p);
                },
                "is not a member"},
        Refused{"AnotherBbsRecord",
                [](Packet p) {
                  // Adds a record that names Beta's BBS to Alpha's own packet.
                  p.standings.push_back(Standing("Beta BBS", "CASEY", 99, 0));
                  return Signed(p);
                },
                "a record of BBS \"Beta BBS\""},
        Refused{"SenderCallsItselfOtherwise",
                [](Packet p) {
                  // The header's BBS name disagrees with Alpha's Member-table entry.
                  p.header.senderBbs = "Beta BBS";
                  return Signed(p);
                },
                "calls itself \"Beta BBS\""},
        Refused{"MessageOfAnotherBbs",
                [](Packet p) {
                  // A message whose sending BBS is Gamma's, in a packet from Alpha.
                  p.messages = {Message(kAlpha, 1, "Gamma BBS", "Beta BBS", "Forged")};
                  return Signed(p);
                },
                "a message from BBS \"Gamma BBS\""},
        Refused{"OtherLeague",
                [](Packet p) {
                  // The header names another league.
                  p.header.leagueCode = "02";
                  return Signed(p);
                },
                "of league \"02\""},
        Refused{"Corrupted",
                [](Packet p) {
                  std::string bytes = Signed(p);
                  // One bit flipped in the middle of the signed bytes; the log is only required to
                  // say "refused".
                  bytes[bytes.size() / 2] ^= 0x40;
                  return bytes;
                },
                "refused"},
        Refused{"ClaimsAnotherMember",
                [](Packet p) {
                  // Claims to be Beta with Beta's records, but is signed with Alpha's key under
                  // Beta's address, so no signature checks out for 1:100/3.
                  p.header.sender = kBeta;
                  p.header.senderBbs = "Beta BBS";
                  p.standings = {Standing("Beta BBS", "FORGER", 99, 0)};
                  p.messages.clear();
                  return EncodePacket(p, {{kBeta, KeyOf(kAlpha)}});
                },
                "no valid signature for 1:100/3"},
        Refused{"NotSigned", [](Packet p) { return EncodePacket(p); }, "no valid signature for 1:100/2"},
        Refused{"CutShort", [](Packet p) { return Signed(p).substr(0, 200); }, "refused"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HubTest, AReplayedPacketChangesNothing) {
  // Sequence 4 is applied first.
  const Packet packet = FromMember(kAlpha, "Alpha BBS", 4, {Standing("Alpha BBS", "ROBIN", 5, 1)});
  Drop(packet);
  ASSERT_EQ(RunHub(config), 0);
  const std::string store = HubFile(kHubStoreName);

  // Sequence 3 is below the one already applied.
  Packet older = FromMember(kAlpha, "Alpha BBS", 3, {Standing("Alpha BBS", "ROBIN", 1, 9)});
  // The packet already applied is dropped again, next to the older one.
  Drop(packet);
  Drop(older);
  // Replays are not errors: the run exits 0, and neither packet goes to bad/.
  EXPECT_EQ(RunHub(config), 0);
  EXPECT_TRUE(PacketsIn(config.inbound).empty());
  EXPECT_FALSE(fs::exists(config.inbound / "bad"));
  // A replay is moved into work/done under its own name.
  EXPECT_TRUE(fs::exists(config.workDir / "done" / PacketFileName(older.header)));
  EXPECT_EQ(HubFile(kHubStoreName), store);
  // Nothing was applied, so no second round was written.
  EXPECT_EQ(Sent(PacketKind::kHubStandings).size(), 1u);
  EXPECT_NE(HubFile("league.log").find("was applied before"), std::string::npos);
}

TEST_F(HubTest, MessagesGoToTheirMembersOnce) {
  // Message 7 addresses Beta in capitals with a trailing space and has an escape character in its
  // subject; message 8 goes to a BBS that is not a member.
  const Packet first = FromMember(kAlpha, "Alpha BBS", 1, {},
                                  {Message(kAlpha, 7, "Alpha BBS", "BETA BBS ", "Re\x1b[2J match"),
                                   Message(kAlpha, 8, "Alpha BBS", "Nowhere BBS", "Lost")});
  Drop(first);
  ASSERT_EQ(RunHub(config), 0);
  // The export was sent again (its messages not yet marked read), with one more.
  Drop(FromMember(kAlpha, "Alpha BBS", 2, {},
                  {first.messages[0], Message(kAlpha, 9, "Alpha BBS", "Gamma BBS", "Next")}));
  // The second packet repeats message 7 and adds message 9 for Gamma.
  ASSERT_EQ(RunHub(config), 0);

  const std::vector<Packet> mail = Sent(PacketKind::kHubMessages);
  // One mail packet per run: the first holds only message 7, because message 8 had nowhere to go;
  // the second holds only message 9, because 7 was sent already.
  ASSERT_EQ(mail.size(), 2u);
  ASSERT_EQ(mail[0].messages.size(), 1u);
  const MessageRecord toBeta = DecodeMessageRecord(RecordBytes(mail[0].messages[0]));
  // The escape byte in the subject comes out as a space.
  EXPECT_EQ(TrimRight(toBeta.subject), "Re [2J match");
  EXPECT_EQ(ReadMessageId(mail[0].messages[0]), (MessageId{kAlpha, 7}));
  ASSERT_EQ(mail[1].messages.size(), 1u);
  EXPECT_EQ(ReadMessageId(mail[1].messages[0]), (MessageId{kAlpha, 9}));

  // Unlike the round's standings, each mail packet goes to one member, so its flow-file line has
  // '^' and the file is deleted once sent.
  EXPECT_NE(FlowFile(kBeta).find("^" + (config.workDir / "out" / PacketFileName(mail[0].header)).string()),
            std::string::npos);
  EXPECT_NE(FlowFile(kGamma).find("^" + (config.workDir / "out" / PacketFileName(mail[1].header)).string()),
            std::string::npos);
  // The message for an unknown BBS is logged, not sent.
  EXPECT_NE(HubFile("league.log").find("\"Nowhere BBS\", which is not a member"), std::string::npos);
}

TEST_F(HubTest, ARoundCutShortIsRepeatedWithoutDoubling) {
  const Packet packet = FromMember(kAlpha, "Alpha BBS", 1, {Standing("Alpha BBS", "ROBIN", 5, 1)},
                                   {Message(kAlpha, 1, "Alpha BBS", "Beta BBS", "Hello")});
  Drop(packet);
  // The state before any run, used below to stand in for a run killed partway.
  const LeagueState fresh = LoadLeagueState(config.workDir);
  ASSERT_EQ(RunHub(config), 0);
  const std::vector<Packet> first = Sent(PacketKind::kHubStandings);
  ASSERT_EQ(first.size(), 1u);
  // Killed after the store was saved, before the state and the inbound were:
  // the state holds only the round's sequence numbers.
  LeagueState killed = fresh;
  // Only nextSequence is advanced. Alpha's packet is not recorded as applied, so it is taken
  // again, and the round's sequence number is not reused.
  killed.nextSequence = LoadLeagueState(config.workDir).nextSequence;
  SaveLeagueState(config.workDir, killed);
  // The packet is back in the inbound, as if the killed run had never removed it.
  Drop(packet);
  ASSERT_EQ(RunHub(config), 0);

  EXPECT_TRUE(PacketsIn(config.inbound).empty());
  // The repeated round's standings replace the first's.
  const std::vector<Packet> rounds = Sent(PacketKind::kHubStandings);
  // The repeated round has a new sequence number but replaces the first round's file rather than
  // adding a second one.
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_NE(rounds[0].header.sequence, first[0].header.sequence);
  EXPECT_EQ(rounds[0].standings, first[0].standings);
  // The message was taken twice but is sent once, because hub.dat kept its number.
  EXPECT_EQ(Sent(PacketKind::kHubMessages).size(), 1u);
}

TEST_F(HubTest, ARoundThatFailsKeepsItsPacketsAndNeverReusesANumber) {
  const fs::path packet = Drop(FromMember(kAlpha, "Alpha BBS", 1, {Standing("Alpha BBS", "ROBIN", 5, 1)}));
  // A plain file where the out folder belongs makes writing the round fail.
  dir.Write("work/out", "not a folder");
  // The failed run exits with 1, keeps the member's packet and writes no hub.dat.
  EXPECT_EQ(RunHub(config), 1);
  EXPECT_TRUE(fs::exists(packet));
  EXPECT_FALSE(fs::exists(config.workDir / kHubStoreName));

  fs::remove(config.workDir / "out");
  // With the obstacle gone, the same packet is taken.
  ASSERT_EQ(RunHub(config), 0);
  EXPECT_FALSE(fs::exists(packet));
  const std::vector<Packet> rounds = Sent(PacketKind::kHubStandings);
  ASSERT_EQ(rounds.size(), 1u);
  // Sequence 1 went to the failed run, so this round gets 2.
  EXPECT_EQ(rounds[0].header.sequence, 2u);
}

TEST_F(HubTest, ARoundsStandingsGoOnceNoFlowFileNamesThem) {
  Drop(FromMember(kAlpha, "Alpha BBS", 1, {Standing("Alpha BBS", "ROBIN", 5, 1)}));
  ASSERT_EQ(RunHub(config), 0);
  // The path of the first round's standings file.
  const fs::path first = config.workDir / "out" / PacketFileName(Sent(PacketKind::kHubStandings)[0].header);
  // Alpha and Beta fetched it; Gamma has not called yet.
  fs::remove(FlowPath(kAlpha));
  fs::remove(FlowPath(kBeta));
  // A run with no new packets keeps the file, because Gamma's flow file still names it.
  ASSERT_EQ(RunHub(config), 0);
  EXPECT_TRUE(fs::exists(first));

  fs::remove(FlowPath(kGamma));
  ASSERT_EQ(RunHub(config), 0);
  // Once no flow file names it, the next run deletes it.
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(Sent(PacketKind::kHubStandings).empty());
}

// Nobody calls for ten rounds: each round's standings replace the last's in
// every flow file (the older packet deleted); the mail waits, every packet.
TEST_F(HubTest, AMemberOfflineForTenRoundsHasOneStandingsPacket) {
  // Each round brings Alpha's new standing and a new message for Gamma.
  for (uint32_t round = 1; round <= 10; ++round) {
    Drop(FromMember(kAlpha, "Alpha BBS", round, {Standing("Alpha BBS", "ROBIN", static_cast<int>(round), 1)},
                    {Message(kAlpha, round, "Alpha BBS", "Gamma BBS", "Round " + std::to_string(round))}));
    ASSERT_EQ(RunHub(config), 0);
  }
  for (const FtnAddress& member : {kAlpha, kBeta, kGamma}) {
    // Each member's flow file names one standings packet, whatever the number of rounds.
    EXPECT_EQ(NamedIn(member, PacketKind::kHubStandings), 1u) << ToString(member) << ":\n" << FlowFile(member);
  }
  const std::vector<Packet> rounds = Sent(PacketKind::kHubStandings);
  ASSERT_EQ(rounds.size(), 1u);
  // The packet left is the tenth round's.
  EXPECT_EQ(DecodeStanding(RecordBytes(rounds[0].standings[0])).won, 10);
  EXPECT_NE(FlowFile(kGamma).find((config.workDir / "out" / PacketFileName(rounds[0].header)).string()),
            std::string::npos);
  // Mail is not replaced: all ten packets are kept and named for Gamma.
  EXPECT_EQ(Sent(PacketKind::kHubMessages).size(), 10u);
  EXPECT_EQ(NamedIn(kGamma, PacketKind::kHubMessages), 10u);
}

TEST_F(HubTest, AMemberTakenOutOfTheTableLeavesNoFlowFileOrPackets) {
  Drop(FromMember(kAlpha, "Alpha BBS", 1, {Standing("Alpha BBS", "ROBIN", 5, 1)},
                  {Message(kAlpha, 1, "Alpha BBS", "Gamma BBS", "Hello")}));
  ASSERT_EQ(RunHub(config), 0);
  // Gamma has a mail packet waiting before it leaves the table.
  ASSERT_EQ(NamedIn(kGamma, PacketKind::kHubMessages), 1u);
  // Another program's line in Beta's flow file is none of the hub's business.
  dir.Write(fs::relative(FlowPath(kBeta), dir.Path()), FlowFile(kBeta) + "^/var/spool/ftn/netmail.pkt\n");

  // Only Alpha is left in the Member table.
  config.members = {config.members[0]};
  Drop(FromMember(kAlpha, "Alpha BBS", 2, {Standing("Alpha BBS", "ROBIN", 6, 1)}));
  ASSERT_EQ(RunHub(config), 0);
  // Gamma's flow file is removed entirely.
  EXPECT_FALSE(fs::exists(FlowPath(kGamma)));
  // Only the hub's lines are taken out of Beta's flow file; the other program's line is kept.
  EXPECT_EQ(FlowFile(kBeta), "^/var/spool/ftn/netmail.pkt\n");
  // Gamma's waiting mail packet is deleted with it.
  EXPECT_TRUE(Sent(PacketKind::kHubMessages).empty());
  const std::vector<Packet> rounds = Sent(PacketKind::kHubStandings);
  ASSERT_EQ(rounds.size(), 1u);
  // The one round left is the one Alpha was last sent.
  EXPECT_EQ(rounds[0].header.sequence, LoadLeagueState(config.workDir).peers.at(kAlpha).lastSent);
  // The member's removal is logged.
  EXPECT_NE(HubFile("league.log").find("1:100/4 is no longer in the Member table"), std::string::npos);
}

TEST_F(HubTest, EachMembersFlowFileHasItsMailFlavour) {
  // Beta gets crash and Gamma direct; Alpha has no entry, so it gets hold.
  config.memberMail = {{kBeta, MailFlavour::kCrash}, {kGamma, MailFlavour::kDirect}};
  Drop(FromMember(kAlpha, "Alpha BBS", 1, {Standing("Alpha BBS", "ROBIN", 5, 1)},
                  {Message(kAlpha, 1, "Alpha BBS", "Beta BBS", "Hello")}));
  ASSERT_EQ(RunHub(config), 0);
  // A flow file's extension follows the flavour: .hlo for hold, .clo for crash, .dlo for direct,
  // and .flo for normal.
  EXPECT_TRUE(fs::exists(config.outbound / "00640002.hlo"));
  EXPECT_TRUE(fs::exists(config.outbound / "00640003.clo"));
  EXPECT_TRUE(fs::exists(config.outbound / "00640004.dlo"));
  // Alpha has no normal-flavour flow file.
  EXPECT_FALSE(fs::exists(config.outbound / "00640002.flo"));

  // Beta now polls: what its crash flow file named moves to its hold one.
  config.memberMail.erase(kBeta);
  // A second round, from Alpha, after Beta's crash entry is removed.
  Drop(FromMember(kAlpha, "Alpha BBS", 2, {Standing("Alpha BBS", "ROBIN", 6, 1)}));
  ASSERT_EQ(RunHub(config), 0);
  // Beta's crash flow file is removed once Beta falls back to hold.
  EXPECT_FALSE(fs::exists(config.outbound / "00640003.clo"));
  // Beta's hold file now names the mail from the crash file as well as the new round.
  EXPECT_EQ(NamedIn(kBeta, PacketKind::kHubMessages), 1u);
  EXPECT_EQ(NamedIn(kBeta, PacketKind::kHubStandings), 1u);
}

TEST_F(HubTest, ADamagedStoreStopsTheRunAndLosesNothing) {
  Drop(FromMember(kAlpha, "Alpha BBS", 1, {Standing("Alpha BBS", "ROBIN", 5, 1)}));
  ASSERT_EQ(RunHub(config), 0);
  // hub.dat is cut to its first 100 bytes.
  dir.Write("work/" + std::string(kHubStoreName), HubFile(kHubStoreName).substr(0, 100));
  const fs::path next = Drop(FromMember(kAlpha, "Alpha BBS", 2, {Standing("Alpha BBS", "ROBIN", 6, 1)}));

  // The damaged store fails the run with 1, and the new packet stays in the inbound.
  EXPECT_EQ(RunHub(config), 1);
  EXPECT_TRUE(fs::exists(next));
  EXPECT_NE(HubFile("league.log").find("hub.dat is cut short"), std::string::npos);
}

TEST_F(HubTest, AMemberThatStartsAgainIsTakenInItsNewEpochAndItsOldOneIsAReplay) {
  // Alpha's old epoch, at sequence 5 and message 7.
  Drop(FromMember(kAlpha, "Alpha BBS", 5, {Standing("Alpha BBS", "ROBIN", 5, 1)},
                  {Message(kAlpha, 7, "Alpha BBS", "Beta BBS", "Old")}));
  ASSERT_EQ(RunHub(config), 0);
  // Alpha lost its work folder: a new epoch, sequence 1, message numbers anew.
  Packet restarted = FromMember(kAlpha, "Alpha BBS", 1, {Standing("Alpha BBS", "ROBIN", 6, 1)},
                                {Message(kAlpha, 3, "Alpha BBS", "Beta BBS", "New")});
  // A new epoch is taken even though its sequence 1 and message 3 are below what the old epoch
  // reached.
  restarted.header.epoch = 0xBEEF;
  Drop(restarted);
  ASSERT_EQ(RunHub(config), 0);
  // The log gives the new epoch as 16 hexadecimal digits.
  EXPECT_NE(HubFile("league.log").find("1:100/2 started again with a new state, epoch 000000000000beef"), std::string::npos);
  const std::vector<Packet> mail = Sent(PacketKind::kHubMessages);
  ASSERT_EQ(mail.size(), 2u);
  // Message 3 is sent even though message 7 was seen in the old epoch.
  EXPECT_EQ(ReadMessageId(mail[1].messages.at(0)), (MessageId{kAlpha, 3}));
  EXPECT_EQ(DecodeStanding(RecordBytes(Sent(PacketKind::kHubStandings).back().standings.at(0))).won, 6);
  const std::string store = HubFile(kHubStoreName);

  // A packet of the epoch Alpha left, even with the highest sequence, is a replay.
  const Packet old = FromMember(kAlpha, "Alpha BBS", 0xFFFFFFFF, {Standing("Alpha BBS", "ROBIN", 99, 0)});
  Drop(old);
  ASSERT_EQ(RunHub(config), 0);
  // It is moved to done/ as a replay, and hub.dat stays the same.
  EXPECT_TRUE(fs::exists(config.workDir / "done" / PacketFileName(old.header)));
  EXPECT_EQ(HubFile(kHubStoreName), store);
  const PeerState alpha = LoadLeagueState(config.workDir).peers.at(kAlpha);
  EXPECT_EQ(alpha.epoch, 0xBEEFU);
  // The old epoch is kept in retiredEpochs.
  EXPECT_EQ(alpha.retiredEpochs, std::vector<uint64_t>{EpochOf(kAlpha)});
}

TEST_F(HubTest, SignsForEveryMemberOnceEachHasSentASignedPacket) {
  // Gamma sends a version-1 packet with epoch 0.
  Packet unsignedGamma = FromMember(kGamma, "Gamma BBS", 1, {Standing("Gamma BBS", "LEE", 1, 0)});
  unsignedGamma.header.version = kUnsignedPacketVersion;
  unsignedGamma.header.epoch = 0;
  Drop(FromMember(kAlpha, "Alpha BBS", 1, {Standing("Alpha BBS", "ROBIN", 5, 1)}));
  Drop(FromMember(kBeta, "Beta BBS", 1, {}, {Message(kBeta, 1, "Beta BBS", "Alpha BBS", "Hi")}));
  Drop(unsignedGamma);
  ASSERT_EQ(RunHub(config), 0);
  // Gamma cannot read version 2 yet: the one standings packet stays unsigned;
  // Alpha's mail is signed for Alpha.
  EXPECT_EQ(Sent(PacketKind::kHubStandings).back().header.version, kUnsignedPacketVersion);
  // Beta's message goes only to Alpha, whose packets are signed, so it is signed.
  EXPECT_EQ(Sent(PacketKind::kHubMessages).back().header.version, kPacketVersion);

  // Gamma now sends a signed packet.
  Drop(FromMember(kGamma, "Gamma BBS", 2, {Standing("Gamma BBS", "LEE", 2, 0)}));
  ASSERT_EQ(RunHub(config), 0);
  const Packet latest = Sent(PacketKind::kHubStandings).back();
  EXPECT_EQ(latest.header.version, kPacketVersion);
  // The hub signs with its own epoch from the league state.
  EXPECT_EQ(latest.header.epoch, LoadLeagueState(config.workDir).epoch);
  const std::string bytes = dir.Read(fs::relative(config.workDir / "out" / PacketFileName(latest.header), dir.Path()));
  const DecodedPacket decoded = DecodePacket(bytes);
  // The round carries a valid signature for each member's key.
  for (const FtnAddress& member : {kAlpha, kBeta, kGamma}) EXPECT_TRUE(SignedFor(decoded.checked, member, KeyOf(member)));

  // Gamma signs now: an unsigned packet claiming to be Gamma's is refused.
  unsignedGamma.header.sequence = 3;
  Drop(unsignedGamma);
  EXPECT_EQ(RunHub(config), 1);
  EXPECT_NE(HubFile("league.log").find("an unsigned version-1 packet, but 1:100/4 has sent signed ones"), std::string::npos);
}

}  // namespace
}  // namespace tovrak::exchange

namespace tovrak::exchange {
namespace {

// hub.dat of the first version: the message numbers received from each BBS,
// without epochs. They are kept, as those of its unsigned packets.
TEST_F(HubTest, AFirstVersionStoreIsConvertedAndKeepsItsMessageNumbers) {
  // A first-version hub.dat built by hand: its tag, then the fields named in the comments beside
  // them.
  std::string old = "TOVRAKHB";
  old += std::string(8, '\0');                                  // no standings, no mail
  old += std::string("\x01\x00\x00\x00", 4);                    // one BBS
  old += std::string("\x01\x00\x64\x00\x02\x00\x00\x00", 8);    // 1:100/2
  old += std::string("\x05\x00\x00\x00", 4);                    // message 5
  dir.Write("work/" + std::string(kHubStoreName), old);
  // Message 5 again, in an unsigned version-1 packet with epoch 0.
  Packet again = FromMember(kAlpha, "Alpha BBS", 1, {}, {Message(kAlpha, 5, "Alpha BBS", "Beta BBS", "Once")});
  again.header.version = kUnsignedPacketVersion;
  again.header.epoch = 0;
  Drop(again);
  ASSERT_EQ(RunHub(config), 0);
  // The store is rewritten under its current tag.
  EXPECT_EQ(HubFile(kHubStoreName).substr(0, 8), "TOVRAKH2");
  // The old number is kept for Alpha under 0, the epoch its unsigned packets carry.
  EXPECT_EQ(LoadHubStore(config.workDir).lastMessage.at({kAlpha, 0}), 5U);
  // Message 5 counts as received before, so it is not sent.
  EXPECT_TRUE(Sent(PacketKind::kHubMessages).empty());
  EXPECT_NE(HubFile("league.log").find("#5 was received before"), std::string::npos);
  EXPECT_NE(HubFile("league.log").find("upgrade: hub.dat converted"), std::string::npos);
}

}  // namespace
}  // namespace tovrak::exchange

namespace tovrak::exchange {
namespace {

// The hub's own BBS plays: its address is in the Member table.
TEST_F(HubTest, AHubWhoseBbsPlaysTakesItsOwnPlayersAndGetsTheRoundAtHome) {
  // The hub's own address is added as a member, with no key given.
  config.members.push_back({kHub, "PW0", "League Hub"});
  // At home, TOVRAK.ISC holds a score-to-beat record followed by one standing of the hub's BBS.
  const std::vector<uint8_t> top = NewScoreToBeatRecord();
  dir.Write("TOVRAK.ISC", std::string(top.begin(), top.end()) + Standing("League Hub", "HOMER", 7, 0));
  const std::vector<uint8_t> outgoing = EncodeMessageRecord(
      {.toName = "ROBIN", .fromName = "HOMER", .msgDate = "12-01-2026", .fromBbs = "League Hub", .toBbs = "Alpha BBS",
       .lines = {"Rematch?"}, .subject = "From the hub"});
  // At home, TOVRAK.MSG holds one message from the hub's BBS to Alpha.
  dir.Write("TOVRAK.MSG", std::string(outgoing.begin(), outgoing.end()));
  Drop(FromMember(kAlpha, "Alpha BBS", 1, {Standing("Alpha BBS", "ROBIN", 5, 1)},
                  {Message(kAlpha, 1, "Alpha BBS", "League Hub", "To the hub")}));
  ASSERT_EQ(RunHub(config), 0);

  const Packet round = Sent(PacketKind::kHubStandings).back();
  ASSERT_EQ(round.standings.size(), 2u);
  EXPECT_EQ(TrimRight(PlayerNames(round)[1]), "HOMER");
  // The hub writes no flow file for itself.
  EXPECT_FALSE(fs::exists(FlowFilePath(config.outbound, 1, kHub)));
  const std::vector<Packet> mail = Sent(PacketKind::kHubMessages);
  ASSERT_EQ(mail.size(), 1u);
  // The hub's own message goes out in a mail packet.
  EXPECT_EQ(TrimRight(DecodeMessageRecord(RecordBytes(mail[0].messages.at(0))).subject), "From the hub");
  // At home: Alpha's player in the league file, Alpha's message waiting, the
  // hub's own message marked sent.
  const std::string league = dir.Read("TOVRAK.ISC");
  EXPECT_NE(league.find("ROBIN"), std::string::npos);
  const std::string messages = dir.Read("TOVRAK.MSG");
  // TOVRAK.MSG now holds two records: the hub's own, marked read, and Alpha's message added after
  // it.
  ASSERT_EQ(messages.size(), 2 * kMessageRecordLength);
  EXPECT_EQ(DecodeMessageRecord(RecordBytes(messages.substr(0, kMessageRecordLength))).readFlag, 1);
  EXPECT_EQ(TrimRight(DecodeMessageRecord(RecordBytes(messages.substr(kMessageRecordLength))).subject), "To the hub");

  // With nothing new from members or from home, no new round is written.
  ASSERT_EQ(RunHub(config), 0);  // nothing new: no round
  EXPECT_EQ(Sent(PacketKind::kHubStandings).size(), 1u);
  // A new standing added at home is enough for another round.
  dir.Write("TOVRAK.ISC", dir.Read("TOVRAK.ISC") + Standing("League Hub", "MARGE", 1, 0));
  ASSERT_EQ(RunHub(config), 0);  // a new player at home: a round
  const std::vector<std::string> names = PlayerNames(Sent(PacketKind::kHubStandings).back());
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(TrimRight(names[2]), "MARGE");
}

}  // namespace
}  // namespace tovrak::exchange
