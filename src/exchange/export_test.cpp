/*
 * Runs RunExport in a temporary door directory, then reads back league/out, the hub's flow file,
 * TOVRAK.MSG, the league log and the state. The checks cover which standings and messages are
 * packed and how messages get their identities. They also cover how sequence numbers advance, that
 * unsent packets in out/ are named again, and what a missing league file, a damaged state and a
 * first-version work folder do.
 */
#include "exchange/export.h"

#include <gtest/gtest.h>

#include "formats/league/standing_record.h"
#include "formats/messages/message_record.h"
#include "exchange/durable_file.h"
#include "exchange/league_state.h"
#include "exchange/message_id.h"
#include "exchange/outbound.h"
#include "exchange/packet.h"
#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

namespace fs = std::filesystem;

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

MessageRecord DecodeMessage(const std::string& bytes) {
  return DecodeMessageRecord(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// A standing record for a player with three wins, at the given BBS.
std::string StandingOf(const std::string& name, const std::string& bbs) {
  PlayerRecord player;
  player.playerName = name;
  player.gamesWon = 3;
  return Text(NewStanding(player, bbs));
}

// readFlag 1 marks a message as already read or sent. The subject names both BBSes, so a decoded
// message shows which one it was.
std::string MessageOf(const std::string& fromBbs, const std::string& toBbs, int readFlag = 0) {
  MessageRecord message;
  message.readFlag = readFlag;
  message.toName = "ZED";
  message.fromName = "AMY";
  message.fromBbs = fromBbs;
  message.toBbs = toBbs;
  message.subject = fromBbs + " to " + toBbs;
  return Text(EncodeMessageRecord(message));
}

// A member's door directory (the working directory) with its league files.
class ExportTest : public ::testing::Test {
 protected:
  ExportTest() {
    config.bbsName = "The Dugout";
    config.leagueCode = "01";
    config.address = {1, 100, 2, 0};
    config.hub = {1, 100, 1, 0};
    config.doorDir = dir.Path();
    config.inbound = dir.PathTo("in");
    config.outbound = dir.PathTo("outbound");
    config.workDir = dir.PathTo("league");
    // A key parsed from 64 'c' characters; with it set, exports are signed.
    config.key = ParseLeagueKey(std::string(64, 'c'));
  }

  void WriteStandings() {
    // Record 1, then four standings. Only AMY's and CY's match this BBS once names are upper-cased
    // and trailing blanks dropped; "Far Away" and "The Dugout Two" do not.
    dir.Write("TOVRAK.ISC", Text(NewScoreToBeatRecord()) + StandingOf("AMY", "The Dugout") +
                                StandingOf("BOB", "Far Away") + StandingOf("CY", "THE DUGOUT   ") +
                                StandingOf("DEE", "The Dugout Two"));
  }

  std::vector<Packet> PacketsWritten() const {
    std::vector<Packet> packets;
    for (const fs::path& path : PacketsIn(dir.PathTo("league/out"))) {
      // value() throws if a packet cannot be read, and each packet must decode with no error.
      const DecodedPacket decoded = DecodePacket(ReadWholeFile(path).value());
      EXPECT_EQ(decoded.error, "") << path;
      if (decoded.packet) packets.push_back(*decoded.packet);
    }
    return packets;
  }

  // Slots are 1-based and 991 bytes long: slot 5 starts at byte 3964.
  std::string MessageSlot(int slot) const { return dir.Read("TOVRAK.MSG").substr((slot - 1) * 991, 991); }

  testing::TempWorkDir dir;
  LeagueConfig config;
};

TEST_F(ExportTest, SendsOwnStandingsAndOutgoingMessagesOnce) {
  WriteStandings();
  // Only the first and fifth messages go out, because they are from this BBS (the fifth after
  // trimming and upper-casing) to another. The others are local, incoming, already read, or
  // addressed to an empty BBS.
  const std::vector<std::string> messages = {
      MessageOf("The Dugout", "Far Away"),     MessageOf("The Dugout", "The Dugout"),  // local
      MessageOf("Far Away", "The Dugout"),     MessageOf("The Dugout", "Far Away", 1),  // arrived; read
      MessageOf("the dugout ", "Elsewhere"),   MessageOf("The Dugout", "")};
  std::string file;
  for (const std::string& message : messages) file += message;
  dir.Write("TOVRAK.MSG", file);

  ASSERT_EQ(RunExport(config), 0);
  std::vector<Packet> packets = PacketsWritten();
  ASSERT_EQ(packets.size(), 1U);
  const Packet& packet = packets[0];
  EXPECT_EQ(packet.header.kind, PacketKind::kMemberExport);
  EXPECT_EQ(packet.header.sender, config.address);
  EXPECT_EQ(packet.header.senderBbs, "The Dugout");
  EXPECT_EQ(packet.header.leagueCode, "01");
  // A new state starts its sequence at 1.
  EXPECT_EQ(packet.header.sequence, 1U);
  // Signed with the member's key, in its epoch.
  EXPECT_EQ(packet.header.version, kPacketVersion);
  EXPECT_EQ(packet.header.epoch, LoadLeagueState(config.workDir).epoch);
  const std::string bytes = ReadWholeFile(fs::path(dir.PathTo("league/out")) / PacketFileName(packet.header)).value();
  EXPECT_TRUE(SignedFor(DecodePacket(bytes).checked, config.address, *config.key));
  EXPECT_EQ(packet.standings, (std::vector<std::string>{StandingOf("AMY", "The Dugout"), StandingOf("CY", "THE DUGOUT   ")}));
  ASSERT_EQ(packet.messages.size(), 2U);
  // A new state numbers its messages from a random start, one after another.
  const uint32_t first = ReadMessageId(packet.messages[0]).value().number;
  EXPECT_NE(first, 0U);
  EXPECT_EQ(ReadMessageId(packet.messages[1]), (MessageId{config.address, first + 1}));
  EXPECT_EQ(DecodeMessage(packet.messages[1]).subject.substr(0, 22), "the dugout  to Elsewhe");
  // The packed copy is still unread, while the copy at home is marked read.
  EXPECT_EQ(DecodeMessage(packet.messages[0]).readFlag, 0);

  // Sent once: marked read at home (stamp kept), the rest untouched.
  EXPECT_EQ(DecodeMessage(MessageSlot(1)).readFlag, 1);
  // Slot 5 keeps the identity it was given, first + 1.
  EXPECT_EQ(ReadMessageId(MessageSlot(5)), (MessageId{config.address, first + 1}));
  for (const int slot : {2, 3, 4, 6}) EXPECT_EQ(MessageSlot(slot), messages[slot - 1]) << slot;

  const fs::path sent = fs::path(dir.PathTo("league/out")) / PacketFileName(packet.header);
  // Each flow-file line is "^" and the packet's absolute path. Net 100 is 0x0064 and node 1 is
  // 0x0001, giving 00640001.flo.
  EXPECT_EQ(dir.Read("outbound/00640001.flo"), "^" + sent.string() + "\n");
  const LeagueState state = LoadLeagueState(config.workDir);
  EXPECT_EQ(state.nextSequence, 2U);
  // The two messages used first and first + 1.
  EXPECT_EQ(state.nextMessageNumber, first + 2);
  EXPECT_EQ(state.peers.at(config.hub).lastSent, 1U);

  // A second run finds both messages already marked sent, so it packs only the standings, under
  // sequence 2, and names the new packet as well.
  ASSERT_EQ(RunExport(config), 0);
  packets = PacketsWritten();
  ASSERT_EQ(packets.size(), 2U);
  EXPECT_EQ(packets[1].header.sequence, 2U);
  EXPECT_EQ(packets[1].standings.size(), 2U);
  EXPECT_TRUE(packets[1].messages.empty());
  EXPECT_NE(dir.Read("outbound/00640001.flo").find(PacketFileName(packets[1].header)), std::string::npos);
}

// An export killed after stamping a message but before marking it read
// sends it again under the identity it already has.
TEST_F(ExportTest, AMessageStampedBeforeKeepsItsIdentity) {
  WriteStandings();
  std::string stamped = MessageOf("The Dugout", "Far Away");
  // The first message already carries number 7; the second takes nextMessageNumber 8, leaving 9
  // for the next one.
  StampMessageId(stamped, {config.address, 7});
  dir.Write("TOVRAK.MSG", stamped + MessageOf("The Dugout", "Far Away"));
  LeagueState state = NewLeagueState();
  state.nextMessageNumber = 8;
  SaveLeagueState(config.workDir, state);
  config.key.reset();  // without a Key, packets stay unsigned as before
  ASSERT_EQ(RunExport(config), 0);
  const std::vector<Packet> packets = PacketsWritten();
  ASSERT_EQ(packets.size(), 1U);
  // Without a key the packet keeps the unsigned version.
  EXPECT_EQ(packets[0].header.version, kUnsignedPacketVersion);
  ASSERT_EQ(packets[0].messages.size(), 2U);
  EXPECT_EQ(ReadMessageId(packets[0].messages[0]), (MessageId{config.address, 7}));
  EXPECT_EQ(ReadMessageId(packets[0].messages[1]), (MessageId{config.address, 8}));
  EXPECT_EQ(LoadLeagueState(config.workDir).nextMessageNumber, 9U);
}

// A packet an earlier export wrote but did not name (the mailer was busy) is
// still in out/, so it was never sent: the next export names it too.
TEST_F(ExportTest, AnUnsentPacketLeftInOutIsNamedAgain) {
  WriteStandings();
  // The name PacketFileName gives this address for sequence 1, ten digits wide; the new export
  // takes sequence 2.
  const std::string left = dir.PathTo("league/out/1-100-2-0-0000000001-1.tlp");
  dir.Write("league/out/1-100-2-0-0000000001-1.tlp", "earlier");
  LeagueState state = NewLeagueState();
  state.nextSequence = 2;
  SaveLeagueState(config.workDir, state);
  ASSERT_EQ(RunExport(config), 0);
  // Both the leftover packet and the new one are named, leftover first.
  EXPECT_EQ(dir.Read("outbound/00640001.flo"),
            "^" + left + "\n^" + dir.PathTo("league/out/1-100-2-0-0000000002-1.tlp") + "\n");
}

TEST_F(ExportTest, WithoutTheLeagueFileNothingIsSent) {
  dir.Write("TOVRAK.MSG", MessageOf("The Dugout", "Far Away"));
  EXPECT_EQ(RunExport(config), 0);
  EXPECT_TRUE(PacketsWritten().empty());
  // With nothing exported, no flow file is made and the message stays unread.
  EXPECT_FALSE(dir.Exists("outbound/00640001.flo"));
  EXPECT_EQ(DecodeMessage(MessageSlot(1)).readFlag, 0);
  EXPECT_NE(dir.Read("league/league.log").find("no TOVRAK.ISC"), std::string::npos);
}

TEST_F(ExportTest, ADamagedStateStopsTheExportWithNothingChanged) {
  WriteStandings();
  dir.Write("TOVRAK.MSG", MessageOf("The Dugout", "Far Away"));
  // A sequence that is not a number makes loading fail, so RunLogged logs it and returns 1.
  dir.Write("league/league.state", "next-sequence many\n");
  EXPECT_EQ(RunExport(config), 1);
  EXPECT_TRUE(PacketsWritten().empty());
  // The message slot is byte for byte as it was written.
  EXPECT_EQ(MessageSlot(1), MessageOf("The Dugout", "Far Away"));
  EXPECT_NE(dir.Read("league/league.log").find("export failed"), std::string::npos);
}

}  // namespace
}  // namespace tovrak::exchange

namespace tovrak::exchange {
namespace {

// A work folder of the first version: its state file has no epoch, and an
// export it wrote is still waiting in out/, unsigned, its message already
// marked sent at home.
TEST_F(ExportTest, AFirstVersionWorkFolderIsConvertedAndItsUnsentPacketSigned) {
  WriteStandings();
  // A state with no format line or epoch; from its peer line the hub's lastApplied comes out as 4.
  dir.Write("league/league.state", "next-sequence 8\nnext-message 30\npeer 1:100/1 4 1796000000 7 1796000100\n");
  // An unsigned sequence-7 export already waiting in out/.
  Packet waiting{.header = {.version = kUnsignedPacketVersion, .kind = PacketKind::kMemberExport, .leagueCode = "01",
                            .sender = config.address, .senderBbs = "The Dugout", .sequence = 7, .createdAt = 1796000100},
                 .messages = {MessageOf("The Dugout", "Far Away")}};
  const std::string name = "league/out/" + PacketFileName(waiting.header);
  dir.Write(name, EncodePacket(waiting));

  ASSERT_EQ(RunExport(config), 0);
  const LeagueState state = LoadLeagueState(config.workDir);
  EXPECT_NE(dir.Read("league/league.state").find("format 2\n"), std::string::npos);
  // This export used sequence 8, leaving 9.
  EXPECT_EQ(state.nextSequence, 9U);
  EXPECT_EQ(state.peers.at(config.hub).lastApplied, 4U);
  const std::string bytes = dir.Read(name);
  const DecodedPacket signedAgain = DecodePacket(bytes);
  ASSERT_TRUE(signedAgain.packet.has_value()) << signedAgain.error;
  // Rewritten in place under the current epoch, keeping its sequence and messages, and now signed
  // with the member's key.
  EXPECT_EQ(signedAgain.packet->header.version, kPacketVersion);
  EXPECT_EQ(signedAgain.packet->header.epoch, state.epoch);
  EXPECT_EQ(signedAgain.packet->header.sequence, 7U);
  EXPECT_EQ(signedAgain.packet->messages, waiting.messages);
  EXPECT_TRUE(SignedFor(signedAgain.checked, config.address, *config.key));
  // The re-signed packet is named in the hub's flow file like any other waiting packet.
  EXPECT_NE(dir.Read("outbound/00640001.flo").find(PacketFileName(waiting.header)), std::string::npos);
  EXPECT_NE(dir.Read("league/league.log").find("upgrade: league.state converted"), std::string::npos);
}

}  // namespace
}  // namespace tovrak::exchange
