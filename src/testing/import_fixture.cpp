/*
 * Builds the on-disk scene for the league import tests: a member's configuration and folders,
 * standing and message records in their encoded byte form, and hub packets written into the
 * inbound as files. Records pass between helpers as std::string of raw bytes, so they can be
 * concatenated into whole record files or compared byte for byte. Files are read back either as
 * fixed-length records or as a whole tree keyed by relative path.
 */
#include "testing/import_fixture.h"

#include "core/format_win_pct.h"
#include "records/player_records.h"

#include <fstream>
#include <iterator>

#include "exchange/message_id.h"
#include "formats/league/standing_record.h"
#include "testing/records_fixture.h"

namespace tovrak::testing {

namespace {

// The hub every member configuration and every hub packet names, so the packets' sender and the
// member's hub always agree.
const exchange::FtnAddress kHub{1, 100, 1, 0};

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Truncating replaces whatever an earlier write left, and binary mode keeps CR and LF bytes
  // untranslated.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file; a file that cannot be opened gives an empty string rather than an error.
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

exchange::LeagueConfig MemberConfig(const std::filesystem::path& root) {
  exchange::LeagueConfig config;
  config.bbsName = kMemberBbs;
  config.leagueCode = "01";
  config.address = {1, 100, 2, 0};
  config.hub = kHub;
  config.doorDir = root;
  config.inbound = root / "inbound";
  config.outbound = root / "outbound";
  config.workDir = root / "league";
  config.key = exchange::ParseLeagueKey(kMemberKeyHex);
  // The door's folder is the root itself; create_directories leaves existing folders alone, so a
  // root made twice is not an error.
  for (const auto& folder : {config.doorDir, config.inbound, config.outbound, config.workDir}) {
    std::filesystem::create_directories(folder);
  }
  return config;
}

std::string StandingOf(const std::string& bbs, const std::string& name, int won, int lost) {
  return AsText(NewStanding(Player(name, won, lost, WinPctText(won, lost)), bbs));
}

std::string MessageOf(const std::string& toName, const std::string& toBbs, uint32_t number,
                      const std::string& subject) {
  // Date, sender name and sender BBS are fixed, so messages differ only in recipient, number and
  // subject.
  MessageRecord message{.toName = toName, .fromName = "MEL OTT", .msgDate = "03-14-2026", .fromBbs = kOtherBbs,
                        .toBbs = toBbs, .subject = subject};
  message.lines[0] = "See you on the field.";
  std::string record = AsText(EncodeMessageRecord(message));
  // The identity is stamped into the already encoded bytes, after encoding, with sender address
  // 1:100/3 and the caller's number.
  exchange::StampMessageId(record, {{1, 100, 3, 0}, number});
  return record;
}

exchange::Packet HubPacket(exchange::PacketKind kind, uint32_t sequence) {
  exchange::Packet packet;
  packet.header = {.kind = kind, .leagueCode = "01", .sender = kHub, .senderBbs = "League Hub",
                   .sequence = sequence, .createdAt = 1773500000, .epoch = kHubEpoch};
  if (kind == exchange::PacketKind::kHubStandings) {
    std::string top = AsText(NewScoreToBeatRecord());
    // Overwrites the 25 bytes from offset 24 with "ACE" plus 22 spaces, the same 25, so the record
    // keeps its length.
    top.replace(24, 25, std::string("ACE").append(22, ' '));
    packet.scoreToBeat = top;
    packet.tenBest = "Ten best\r\n1. ACE\r\n";
  }
  return packet;
}

std::filesystem::path Deliver(const exchange::LeagueConfig& config, const exchange::Packet& packet) {
  const std::filesystem::path path = config.inbound / exchange::PacketFileName(packet.header);
  // Every packet is signed with the member's address and key unless its header carries the
  // unsigned version; signing dereferences config.key, so the key must be set.
  const bool signs = packet.header.version != exchange::kUnsignedPacketVersion;
  WriteBytes(path, exchange::EncodePacket(packet, signs ? std::vector<exchange::PacketSigner>{{config.address, *config.key}}
                                                        : std::vector<exchange::PacketSigner>{}));
  return path;
}

void WriteStandingsFile(const exchange::LeagueConfig& config, const std::vector<std::string>& entries) {
  // A fresh record 1 always comes first, so the entries become records 2 onward.
  std::string bytes = AsText(NewScoreToBeatRecord());
  for (const std::string& entry : entries) bytes += entry;
  WriteBytes(config.doorDir / kStandingsFileName, bytes);
}

void WriteMessageFile(const exchange::LeagueConfig& config, const std::vector<MessageRecord>& messages) {
  std::string bytes;
  for (const MessageRecord& message : messages) bytes += AsText(EncodeMessageRecord(message));
  WriteBytes(config.doorDir / kMessageFileName, bytes);
}

std::vector<std::string> RecordsOf(const std::filesystem::path& file, size_t length) {
  const std::string bytes = ReadBytes(file);
  std::vector<std::string> records;
  // A trailing partial record is dropped: 250 bytes at length 100 give two records and the last 50
  // bytes are ignored.
  for (size_t at = 0; at + length <= bytes.size(); at += length) records.push_back(bytes.substr(at, length));
  return records;
}

std::map<std::string, std::string> FilesUnder(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // Only regular files are kept, so empty folders leave no entry; keys use the path relative to
    // root.
    if (entry.is_regular_file()) files[std::filesystem::relative(entry.path(), root).string()] = ReadBytes(entry.path());
  }
  return files;
}

}  // namespace tovrak::testing
