// The import on a member: the hub's standings and messages applied, and
// packets that cannot be used left without effect.
#include "exchange/import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "exchange/hub_accept.h"
#include "exchange/message_id.h"
#include "exchange/league_state.h"
#include "exchange/reset_peer.h"
#include "exchange/league_config.h"
#include "formats/league/standing_record.h"
#include "formats/messages/message_record.h"
#include "platform/files/record_image.h"
#include "testing/import_fixture.h"
#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

using testing::kMemberBbs;
using testing::kOtherBbs;

// Views a record's characters as the unsigned bytes the decoders take, without copying them. The
// view is valid only while `record` lives and is unchanged.
std::span<const uint8_t> Bytes(const std::string& record) {
  return {reinterpret_cast<const uint8_t*>(record.data()), record.size()};
}

// Gives each test a fresh temporary directory and a member configuration whose door, inbound and
// work folders lie under it, so every test starts with no door files and no league state.
class ImportTest : public ::testing::Test {
 protected:
  // Every record of the league file, with record 1 (the score to beat) at index 0 and the
  // standings from index 1.
  std::vector<std::string> Standings() const {
    return testing::RecordsOf(config.doorDir / kStandingsFileName, kStandingRecordLength);
  }
  // Decodes the door's message file record by record, so index i of the result is slot i of the
  // file.
  std::vector<MessageRecord> Messages() const {
    std::vector<MessageRecord> messages;
    for (const std::string& record : testing::RecordsOf(config.doorDir / kMessageFileName, kMessageRecordLength)) {
      messages.push_back(DecodeMessageRecord(Bytes(record)));
    }
    return messages;
  }
  // The door's files and the state, whatever the import did with its inbound.
  std::map<std::string, std::string> DoorFiles() const {
    // Only the inbound folder, the done folder and the log are dropped, so two snapshots differ
    // only if a door file or the state changed.
    std::map<std::string, std::string> files = testing::FilesUnder(config.doorDir);
    std::erase_if(files, [](const auto& file) {
      return file.first.starts_with("inbound/") || file.first.starts_with("league/done/") || file.first == "league/league.log";
    });
    return files;
  }

  // Declared before `config` because members are initialised in declaration order, and `config` is
  // built from dir.Path().
  testing::TempWorkDir dir;
  LeagueConfig config = testing::MemberConfig(dir.Path());
};

// Entries of the file before, as letters: capitals this BBS's players by
// name, "x" another BBS's; the packet's other-BBS records "y" in order.
struct StandingsCase {
  std::string before;
  // How many other-BBS records the packet carries, named "y0", "y1" and so on, in the order they
  // are expected to land.
  int incoming;
  // The expected letters from record 2 on; record 1 is checked only by the record count.
  std::string after;
};

// GoogleTest prints each parameter this way, e.g. "AxBxx" + 2 -> "AyBy".
void PrintTo(const StandingsCase& layout, std::ostream* out) {
  *out << '"' << layout.before << "\" + " << layout.incoming << " -> \"" << layout.after << '"';
}

class ImportStandingsTest : public ImportTest, public ::testing::WithParamInterface<StandingsCase> {};

// For "AxBxx" + 2: A stays in slot 0, y0 takes the x in slot 1, B stays, y1 takes slot 3, and the
// last x is dropped, so the file holds record 1 plus four records.
TEST_P(ImportStandingsTest, OwnRecordsStayOthersAreReplaced) {
  std::vector<std::string> entries;
  for (const char c : GetParam().before) {
    // Own players are written with won set to their index, which is always under 5, and other
    // BBSes' players are named "OLD n".
    entries.push_back(c == 'x' ? testing::StandingOf(kOtherBbs, "OLD " + std::to_string(entries.size()))
                               : testing::StandingOf(kMemberBbs, std::string(1, c), static_cast<int>(entries.size())));
  }
  testing::WriteStandingsFile(config, entries);
  Packet packet = testing::HubPacket(PacketKind::kHubStandings, 1);
  for (int i = 0; i < GetParam().incoming; ++i) packet.standings.push_back(testing::StandingOf(kOtherBbs, "y" + std::to_string(i)));
  // The hub's copy of this BBS's own player is ignored.
  packet.standings.push_back(testing::StandingOf("THE DUGOUT BBS  ", "A", 99, 99));
  testing::Deliver(config, packet);

  EXPECT_EQ(RunImport(config), 0);

  const std::vector<std::string> after = Standings();
  // The +1 counts record 1, which precedes the letters.
  ASSERT_EQ(after.size(), GetParam().after.size() + 1);
  int nextIncoming = 0;
  for (size_t i = 0; i < GetParam().after.size(); ++i) {
    const char want = GetParam().after[i];
    if (want == 'y') {
      // Incoming records are taken in packet order and must be stored byte for byte. The failure
      // message gives one-based record numbers, so index i is record i + 2.
      EXPECT_EQ(after[i + 1], packet.standings[nextIncoming++]) << "record " << i + 2;
    } else {
      const Standing standing = DecodeStanding(Bytes(after[i + 1]));
      EXPECT_EQ(TrimRight(standing.playerName), std::string(1, want)) << "record " << i + 2;
      EXPECT_EQ(TrimRight(standing.playerBbs), kMemberBbs);
      // Own records were written with won under 5, so 99 here would mean the hub's copy of A had
      // replaced this BBS's own record.
      EXPECT_NE(standing.won, 99);
    }
  }
}

// In "AxAx", the second A is treated like an x: y fills slot 1, the later A's slot is freed, and
// the file is cut after "Ay".
INSTANTIATE_TEST_SUITE_P(Layouts, ImportStandingsTest,
                         ::testing::Values(StandingsCase{"AxBxx", 2, "AyBy"},   // fewer: the file is cut
                                           StandingsCase{"xxxAB", 1, "ABy"},    // own records moved down
                                           StandingsCase{"Ax", 3, "Ayyy"},      // more: appended
                                           StandingsCase{"", 2, "yy"},          // no file yet
                                           StandingsCase{"AxAx", 1, "Ay"}));    // a later copy of A is a free slot

TEST_F(ImportTest, ScoreToBeatAndTenBestAreWrittenWithControlBytesBlanked) {
  testing::WriteStandingsFile(config, {});
  Packet packet = testing::HubPacket(PacketKind::kHubStandings, 1);
  // Overwrites five bytes of record 1 from offset 24 with text holding an ESC. The expected holder
  // name shows the ESC becomes a blank while "[2J" stays.
  packet.scoreToBeat->replace(24, 5, "A\x1b[2J");
  // BEL and ESC at the end of the name become blanks, which TrimRight then removes, leaving
  // "EVIL".
  packet.standings.push_back(testing::StandingOf(kOtherBbs, "EVIL\x07\x1b"));
  // CR and LF survive the blanking, while ESC and DEL (0x7f) each become one blank.
  packet.tenBest = "Ten\x1b[5m best\r\n1. ACE\x7f\n";
  testing::Deliver(config, packet);

  EXPECT_EQ(RunImport(config), 0);

  const std::vector<std::string> after = Standings();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(TrimRight(DecodeScoreToBeat(Bytes(after[0])).holderName), "A [2J");
  EXPECT_EQ(TrimRight(DecodeStanding(Bytes(after[1])).playerName), "EVIL");
  EXPECT_EQ(dir.Read(kTenBestFileName), "Ten [5m best\r\n1. ACE \n");
  // The hub's sequence 1 is recorded as applied, and the inbound folder is left empty.
  EXPECT_EQ(LoadLeagueState(config.workDir).peers[config.hub].lastApplied, 1u);
  EXPECT_TRUE(std::filesystem::is_empty(config.inbound));
}

TEST_F(ImportTest, MessagesForThisBbsAreAddedOnceIntoFreeSlots) {
  // The first message is marked read, so its slot counts as free; the second is unread and must
  // stay where it is.
  testing::WriteMessageFile(config, {{.readFlag = 1, .toName = "OLD", .toBbs = kMemberBbs},
                                     {.toName = "KEPT", .toBbs = kMemberBbs}});
  Packet packet = testing::HubPacket(PacketKind::kHubMessages, 1);
  // JOHN's BBS is written in lower case and still counts as this BBS; ELSEWHERE is for another BBS
  // and must not be added.
  packet.messages = {testing::MessageOf("JOHN", "the dugout bbs", 1, "Hi\x1b[31m"),
                     testing::MessageOf("JANE", kMemberBbs, 2),
                     testing::MessageOf("ELSEWHERE", "Third Base BBS", 3)};
  testing::Deliver(config, packet);
  EXPECT_EQ(RunImport(config), 0);
  // The same messages again in a later packet are held already.
  packet.header.sequence = 2;
  testing::Deliver(config, packet);
  EXPECT_EQ(RunImport(config), 0);

  const std::vector<MessageRecord> after = Messages();
  // JOHN takes the read slot 0, KEPT stays in slot 1 and JANE is appended as slot 2. ELSEWHERE is
  // not added, and the second run adds nothing.
  ASSERT_EQ(after.size(), 3u);
  EXPECT_TRUE(WaitingFor(after[0], "JOHN", kMemberBbs));
  EXPECT_EQ(TrimRight(after[0].subject), "Hi [31m");
  EXPECT_EQ(TrimRight(after[1].toName), "KEPT");
  EXPECT_TRUE(WaitingFor(after[2], "JANE", kMemberBbs));
  const auto records = testing::RecordsOf(config.doorDir / kMessageFileName, kMessageRecordLength);
  // The first record carries the message id that the import wrote with it.
  EXPECT_EQ(ReadMessageId(records[0]), (MessageId{{1, 100, 3, 0}, 1}));
}

// A percentage that does not follow from the counts is put right.
TEST_F(ImportTest, PercentageIsRecomputedFromTheCounts) {
  testing::WriteStandingsFile(config, {testing::StandingOf(kMemberBbs, "A")});
  Packet packet = testing::HubPacket(PacketKind::kHubStandings, 1);
  packet.standings.push_back(testing::StandingOf(kOtherBbs, "PCT", 2, 1));
  // Decodes, edits and re-encodes the record, so only the percentage differs from what StandingOf
  // built.
  std::vector<uint8_t> bytes(packet.standings.back().begin(), packet.standings.back().end());
  Standing standing = DecodeStanding(bytes);
  // Five characters, the same width as the " .667" expected after the import.
  standing.winPct = "NaN  ";
  EncodeStandingInto(standing, bytes);
  packet.standings.back().assign(bytes.begin(), bytes.end());
  testing::Deliver(config, packet);
  ASSERT_EQ(RunImport(config), 0);
  bool found = false;
  // 251 is the length of a standing record, the same number the oversize test uses per player.
  for (const std::string& record : testing::RecordsOf(config.doorDir / "TOVRAK.ISC", 251)) {
    const Standing stored = DecodeStanding(RecordBytes(record));
    if (TrimRight(stored.playerName) != "PCT") continue;
    found = true;
    // With the counts 2 and 1, 2 / (2 + 1) = 0.667, stored with a leading blank in place of a
    // zero.
    EXPECT_EQ(stored.winPct, " .667");
  }
  EXPECT_TRUE(found);
}

// The bytes this process has read so far (from /proc/self/io).
uint64_t BytesReadSoFar() {
  // On Linux, rchar counts every byte returned by read calls, cached or not. If the file or the
  // line is missing the result is 0, so a difference comes out as 0.
  std::ifstream io("/proc/self/io");
  std::string name;
  uint64_t value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return 0;
}

// A 2 GiB file (sparse) whose header's counts match its size is refused for
// its size before anything past its header is read, and the next packet is
// applied in the same run; so is a packet over the configured largest size.
TEST_F(ImportTest, OversizedPacketsAreRefusedUnreadAndTheNextApplied) {
  testing::WriteStandingsFile(config, {testing::StandingOf(kMemberBbs, "A")});
  const Packet huge = testing::HubPacket(PacketKind::kHubStandings, 5);
  std::string bytes = EncodePacket(huge);
  // 8,600,000 × 251 = 2,158,600,000 bytes, just over 2 GiB (2,147,483,648).
  constexpr uint32_t kPlayers = 8'600'000;  // 251 bytes each: a little over 2 GiB
  // Writes kPlayers lowest byte first into the four header bytes from offset 85; the assert then
  // shows that the size the header gives passes 2 GiB.
  for (int i = 0; i < 4; ++i) bytes[85 + i] = static_cast<char>((kPlayers >> (8 * i)) & 0xFF);
  const PacketSize size = PacketSizeFromHeader(bytes);
  ASSERT_GT(size.bytes, uint64_t{2} << 30);
  const std::filesystem::path path = config.inbound / PacketFileName(huge.header);
  // Only the header is written. resize_file extends the file with zeros, which most file systems
  // store sparse, so the 2 GiB take little disk space.
  std::ofstream(path, std::ios::binary) << bytes.substr(0, kPacketHeaderLength);
  std::filesystem::resize_file(path, size.bytes);
  Packet next = testing::HubPacket(PacketKind::kHubStandings, 6);
  next.standings.push_back(testing::StandingOf(kOtherBbs, "NEW"));
  testing::Deliver(config, next);

  const uint64_t before = BytesReadSoFar();
  // Exit 1 reports the refusal, but the run goes on to apply sequence 6.
  EXPECT_EQ(RunImport(config), 1);
  // Under 1 MiB read, against the more than 2 GiB the header claims, shows that nothing past the
  // header was read.
  EXPECT_LT(BytesReadSoFar() - before, uint64_t{1} << 20);
  EXPECT_TRUE(std::filesystem::exists(BadFolder(config) / path.filename()));
  std::stringstream log;
  log << std::ifstream(config.workDir / "league.log").rdbuf();
  // 536870912 bytes is 512 MiB, the limit in force with this configuration.
  EXPECT_NE(log.str().find("more than the largest packet taken (536870912)"), std::string::npos) << log.str();
  const std::vector<std::string> records = testing::RecordsOf(config.doorDir / "TOVRAK.ISC", 251);
  // Sequence 6 was applied in the same run as the refusal.
  EXPECT_TRUE(std::ranges::any_of(records, [](const std::string& r) { return r.find("NEW ") != std::string::npos; }));

  // A 200-byte limit is enough to refuse an ordinary hub packet; the huge file is already gone, so
  // only this packet is judged.
  config.maxPacketBytes = 200;
  const Packet big = testing::HubPacket(PacketKind::kHubStandings, 7);
  const std::filesystem::path bigPath = testing::Deliver(config, big);
  EXPECT_EQ(RunImport(config), 1);
  EXPECT_TRUE(std::filesystem::exists(BadFolder(config) / bigPath.filename()));
}

// A part of a record at the message file's end (an older program's write cut
// short) is cut off before a message takes a free slot, and the log says so.
TEST_F(ImportTest, ACutRecordAtTheMessageFilesEndIsCutOff) {
  testing::WriteMessageFile(config, {{.readFlag = 1, .toName = "OLD", .toBbs = kMemberBbs},
                                     {.toName = "KEPT", .toBbs = kMemberBbs}});
  const std::filesystem::path file = config.doorDir / kMessageFileName;
  std::ofstream(file, std::ios::binary | std::ios::app) << "CUT";
  Packet packet = testing::HubPacket(PacketKind::kHubMessages, 1);
  packet.messages = {testing::MessageOf("JOHN", kMemberBbs, 1)};
  testing::Deliver(config, packet);
  EXPECT_EQ(RunImport(config), 0);

  EXPECT_EQ(std::filesystem::file_size(file), 2 * kMessageRecordLength);
  EXPECT_TRUE(WaitingFor(Messages()[0], "JOHN", kMemberBbs));
  EXPECT_NE(dir.Read("league/league.log").find("3 bytes of a cut record cut off"), std::string::npos);
}

// How a packet that is not to be applied is made, and where it goes.
struct UnusedCase {
  std::string name;
  // Called with the packet after its NEW record is added. It may change the header before
  // encoding, and the file name is taken from the changed header.
  std::function<std::string(Packet&)> make;  // the bytes delivered
  bool toBad;                                 // else dropped as seen before
  std::string logged;                         // the reason the log gives
};

void PrintTo(const UnusedCase& unused, std::ostream* out) { *out << unused.name; }

class ImportUnusedTest : public ImportTest, public ::testing::WithParamInterface<UnusedCase> {};

// An epoch the hub has left (it started again once).
constexpr uint64_t kRetiredEpoch = 0x0BAD;

// Each case starts with sequence 5 applied and the hub's retired epoch saved. A damaged or stale
// sequence 6 must then change no door file or state, must leave the inbound folder, and must land
// in bad or done as the case says.
TEST_P(ImportUnusedTest, ChangesNoFile) {
  testing::WriteStandingsFile(config, {testing::StandingOf(kMemberBbs, "A"), testing::StandingOf(kOtherBbs, "B")});
  LeagueState state = NewLeagueState();
  // Saved before any import so that the retired epoch is known when that case's packet arrives.
  state.peers[config.hub].retiredEpochs = {kRetiredEpoch};
  SaveLeagueState(config.workDir, state);
  // After this, sequences 4 and 5 count as seen, and the hub is known to send signed packets.
  Packet applied = testing::HubPacket(PacketKind::kHubStandings, 5);
  testing::Deliver(config, applied);
  ASSERT_EQ(RunImport(config), 0);
  const auto before = DoorFiles();

  Packet packet = testing::HubPacket(PacketKind::kHubStandings, 6);
  packet.standings.push_back(testing::StandingOf(kOtherBbs, "NEW"));
  const std::string bytes = GetParam().make(packet);
  // The name is taken from the header after `make` has run, so a case that changes the header
  // still finds its file.
  const std::filesystem::path path = config.inbound / PacketFileName(packet.header);
  std::ofstream(path, std::ios::binary) << bytes;

  EXPECT_EQ(RunImport(config), GetParam().toBad ? 1 : 0);

  // The snapshot taken after sequence 5 must be unchanged.
  EXPECT_EQ(DoorFiles(), before);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::exists(BadFolder(config) / path.filename()), GetParam().toBad);
  EXPECT_EQ(std::filesystem::exists(DoneFolder(config) / path.filename()), !GetParam().toBad);
  const std::string log = dir.Read("league/league.log");
  EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
}

// This member's address, the one a hub's signature has to name.
const FtnAddress kMember{1, 100, 2, 0};
const LeagueKey kMemberKey = *ParseLeagueKey(testing::kMemberKeyHex);

// Signed by the hub for this member, as the hub signs.
std::string Encoded(Packet& packet) { return EncodePacket(packet, {{kMember, kMemberKey}}); }

// The packet with its last standing record changed by `edit`.
std::string WithLastStanding(Packet& packet, const std::function<void(Standing&)>& edit) {
  // Edits the record inside the packet itself, then signs again, so only the field's value is
  // wrong and the signature is valid.
  std::string& record = packet.standings.back();
  std::vector<uint8_t> bytes(record.begin(), record.end());
  Standing standing = DecodeStanding(bytes);
  edit(standing);
  EncodeStandingInto(standing, bytes);
  record.assign(bytes.begin(), bytes.end());
  return Encoded(packet);
}

std::string WithRecord1Score(Packet& packet, double score) {
  // Puts `score` into record 1 at the offset the test uses for its score, then signs again, so the
  // refusal can only be for the value.
  std::vector<uint8_t> bytes(packet.scoreToBeat->begin(), packet.scoreToBeat->end());
  platform::PutDouble(bytes, 60, score);
  packet.scoreToBeat->assign(bytes.begin(), bytes.end());
  return Encoded(packet);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, ImportUnusedTest,
    ::testing::Values(
        UnusedCase{"BadChecksum", [](Packet& p) { std::string b = Encoded(p); b[b.size() / 2] ^= 1; return b; }, true,
                   "the checksum is wrong"},
        UnusedCase{"CutShort", [](Packet& p) { return Encoded(p).substr(0, 120); }, true, "cut short"},
        UnusedCase{"LongerThanItsHeaderSays", [](Packet& p) { return Encoded(p) + "more"; }, true,
                   "longer than its header says"},
        UnusedCase{"ShorterThanAHeader", [](Packet& p) { return Encoded(p).substr(0, 40); }, true, "shorter than"},
        UnusedCase{"OtherVersion", [](Packet& p) { p.header.version = 3; return Encoded(p); }, true,
                   "format version 3 is neither 1 nor 2"},
        UnusedCase{"NotFromTheHub", [](Packet& p) { p.header.sender = {1, 100, 3, 0}; return Encoded(p); }, true,
                   "from 1:100/3, not the hub"},
        UnusedCase{"OtherLeague", [](Packet& p) { p.header.leagueCode = "02"; return Encoded(p); }, true,
                   "of league 02"},
        UnusedCase{"MemberExport",
                   [](Packet& p) {
                     // Clears record 1 and the ten-best list and signs again; the expected log
                     // names the packet's kind.
                     p.header.kind = PacketKind::kMemberExport;
                     p.scoreToBeat.reset();
                     p.tenBest.clear();
                     return Encoded(p);
                   },
                   true, "a member's export"},
        UnusedCase{"SignedWithAnotherKey",
                   [](Packet& p) { return EncodePacket(p, {{kMember, *ParseLeagueKey(std::string(64, '7'))}}); }, true,
                   "no valid signature for 1:100/2"},
        UnusedCase{"SignedForAnotherMember",
                   [](Packet& p) { return EncodePacket(p, {{{1, 100, 3, 0}, kMemberKey}}); }, true,
                   "no valid signature for 1:100/2"},
        UnusedCase{"UnsignedAfterSigned",
                   [](Packet& p) {
                     // Sequence 5, which was signed, is already applied, so an unsigned packet
                     // from the hub is now refused.
                     p.header.version = kUnsignedPacketVersion;
                     return Encoded(p);
                   },
                   true, "an unsigned version-1 packet, but 1:100/1 has sent signed ones"},
        UnusedCase{"WonBelowZero", [](Packet& p) { return WithLastStanding(p, [](Standing& s) { s.won = -1; }); }, true,
                   "won is -1, not 0 to 32767"},
        UnusedCase{"LostBelowZero", [](Packet& p) { return WithLastStanding(p, [](Standing& s) { s.lost = -32768; }); },
                   true, "lost is -32768"},
        UnusedCase{"ScoreNotANumber",
                   [](Packet& p) { return WithLastStanding(p, [](Standing& s) { s.score = std::nan(""); }); }, true,
                   "the score is nan"},
        UnusedCase{"Record1ScoreInfinite", [](Packet& p) { return WithRecord1Score(p, HUGE_VAL); }, true,
                   "record 1's score is inf"},
        UnusedCase{"Record1ScoreBelowZero", [](Packet& p) { return WithRecord1Score(p, -1.0); }, true,
                   "record 1's score is -1"},
        UnusedCase{"PlayerListedTwice",
                   [](Packet& p) {
                     // "new" beside the "NEW" added before `make` runs. The refusal shows that two
                     // names differing only in case count as one player.
                     p.standings.push_back(testing::StandingOf(kOtherBbs, "new", 2, 3));
                     return Encoded(p);
                   },
                   true, "is listed twice"},
        UnusedCase{"SameSequence", [](Packet& p) { p.header.sequence = 5; return Encoded(p); }, false, "seen before"},
        UnusedCase{"OlderSequence", [](Packet& p) { p.header.sequence = 4; return Encoded(p); }, false, "seen before"},
        UnusedCase{"HighestSequenceOfARetiredEpoch",
                   [](Packet& p) {
                     // Even the largest sequence in a retired epoch counts as seen before, and the
                     // file goes to done.
                     p.header.epoch = kRetiredEpoch;
                     p.header.sequence = 0xFFFFFFFF;
                     return Encoded(p);
                   },
                   false, "seen before (sequence 4294967295, epoch 0000000000000bad)"}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace tovrak::exchange

namespace tovrak::exchange {
namespace {

// The hub lost its state: its packets come in a new epoch from sequence 1.
// Its old epoch's packets are replays from then on, whatever their sequence,
// until the sysop tells the member to forget the hub's numbers.
TEST_F(ImportTest, AHubThatStartsAgainIsFollowedAndItsOldEpochIsAReplay) {
  testing::Deliver(config, testing::HubPacket(PacketKind::kHubStandings, 5));
  ASSERT_EQ(RunImport(config), 0);
  Packet restarted = testing::HubPacket(PacketKind::kHubMessages, 1);
  // A new epoch starting at sequence 1, which is below the 5 applied before, is still followed and
  // its message applied.
  restarted.header.epoch = 0x77;
  restarted.messages = {testing::MessageOf("JOHN", kMemberBbs, 1)};
  testing::Deliver(config, restarted);
  ASSERT_EQ(RunImport(config), 0);
  EXPECT_TRUE(WaitingFor(Messages().at(0), "JOHN", kMemberBbs));
  EXPECT_NE(dir.Read("league/league.log").find("the hub 1:100/1 started again with a new state, epoch 0000000000000077"),
            std::string::npos);

  // Built in the fixture's original epoch, now retired, so even the largest sequence is a replay:
  // no file changes and the exit is 0.
  const Packet old = testing::HubPacket(PacketKind::kHubStandings, 0xFFFFFFFF);
  testing::Deliver(config, old);
  const auto before = DoorFiles();
  ASSERT_EQ(RunImport(config), 0);
  EXPECT_EQ(DoorFiles(), before);
  EXPECT_TRUE(std::filesystem::exists(DoneFolder(config) / PacketFileName(old.header)));

  // After reset-peer the hub's epoch is 0 and its retired list empty, while speaksVersion2 stays
  // set.
  ASSERT_EQ(RunResetPeer(config, "1:100/1"), 0);
  const PeerState hub = LoadLeagueState(config.workDir).peers.at(config.hub);
  EXPECT_EQ(hub.epoch, 0U);
  EXPECT_TRUE(hub.retiredEpochs.empty());
  EXPECT_TRUE(hub.speaksVersion2);
  // Sequence 2 in the fixture's epoch is taken although sequence 5 was applied before the reset,
  // and the state takes that epoch again.
  testing::Deliver(config, testing::HubPacket(PacketKind::kHubStandings, 2));
  ASSERT_EQ(RunImport(config), 0);
  EXPECT_EQ(LoadLeagueState(config.workDir).peers.at(config.hub).epoch, testing::kHubEpoch);
  // Exit 2 is the usage text's code for a bad command line or configuration; "nowhere" gives it.
  EXPECT_EQ(RunResetPeer(config, "nowhere"), 2);
}

}  // namespace
}  // namespace tovrak::exchange
