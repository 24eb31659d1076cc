/*
 * Writes one hub round into the out folder and names its files in the members' flow files, and
 * also clears out packets that are done with. WriteHubRound first streams a single standings
 * packet from the store's record sources and names it for every receiver without deletion. It then
 * writes one messages packet per member with mail, signed for that member alone and marked for
 * deletion once sent. Sequence numbers rise from firstSequence in that order, and HubRoundPackets
 * counts them by the same rule. The round records each peer's last sequence in `state`, empties
 * the store's mail and returns the hub's own share.
 */
#include "exchange/hub_round.h"

#include <span>
#include <algorithm>
#include <string>
#include <vector>

#include "exchange/durable_file.h"
#include "exchange/hub_ranking.h"
#include "exchange/league_log.h"
#include "exchange/member_flow.h"
#include "exchange/outbound.h"
#include "exchange/packet.h"
#include "exchange/packet_signing.h"
#include "exchange/league_config.h"

namespace tovrak::exchange {

namespace {

constexpr size_t kTenBest = 10;

// Everything but the kind, sequence and time comes from the hub's configuration.
PacketHeader HubHeader(const LeagueConfig& config, PacketKind kind, uint32_t sequence, int64_t now) {
  return {.kind = kind,
          .leagueCode = config.leagueCode,
          .sender = config.address,
          .senderBbs = config.bbsName,
          .sequence = sequence,
          .createdAt = now};
}

// The packet written into the out folder, signed for `receivers` when they
// all sign; its path.
std::filesystem::path WritePacket(const LeagueConfig& config, const LeagueState& state, Packet& packet,
                                  std::span<const LeagueMember* const> receivers) {
  // The file name comes from the header, so each sequence number gets its own file.
  const std::filesystem::path file = OutFolder(config) / PacketFileName(packet.header);
  WriteFileReplacing(file, EncodeSigned(packet, HubSigning(state, receivers), state.epoch));
  return file;
}

// The members packets go to: all but the hub's own BBS.
std::vector<const LeagueMember*> Receivers(const LeagueConfig& config) {
  std::vector<const LeagueMember*> members;
  for (const LeagueMember& member : config.members) {
    // The hub's own address is left out even when it appears in the Member table.
    if (member.address != config.address) members.push_back(&member);
  }
  return members;
}

// The hub's flow files for the member at `address`, of its MemberMail
// flavour (hold when none is given).
MemberFlow FlowOf(const LeagueConfig& config, const FtnAddress& address) {
  const auto mail = config.memberMail.find(address);
  return {.outbound = config.outbound,
          .ownZone = config.address.zone,
          .member = address,
          .flavour = mail == config.memberMail.end() ? MailFlavour::kHold : mail->second,
          .outFolder = OutFolder(config)};
}

// Names `file` in `to`'s flow file.
void Send(const LeagueConfig& config, const std::filesystem::path& file, const LeagueMember& to,
          bool deleteWhenSent) {
  // deleteWhenSent is false for the shared standings file and true for each member's mail packet.
  SendToMember(FlowOf(config, to.address), file, deleteWhenSent, LoggedBusyWait(config.workDir));
}

// Where each member's players are, in the table's order.
std::vector<const StandingsSource*> TableSources(const LeagueConfig& config, const HubStore& store) {
  std::vector<const StandingsSource*> sources;
  for (const LeagueMember& member : config.members) {
    // Follows the Member table's order rather than the store's address order. Table members with
    // nothing stored are skipped, and stored members missing from the table are left out.
    const auto found = store.standings.find(member.address);
    if (found != store.standings.end()) sources.push_back(&found->second);
  }
  return sources;
}

// The round's standings packet (the whole league, each member's players in
// the table's order, record 1 and the ten-best list) written into the out
// folder as a stream: the records are read twice from where the store keeps
// them, once to rank them, once to write them.
struct WrittenStandings {
  std::filesystem::path file;
  PacketHeader header;
  uint64_t players = 0;
};
// Two passes are needed because PacketEncoder takes the counts and the ten-best length at
// construction, before any record is added. `players` counts every stored record, winless ones
// included, while the board keeps only winners.
WrittenStandings WriteStandingsPacket(const LeagueConfig& config, const LeagueState& state, const HubStore& store,
                                      PacketHeader header, std::span<const LeagueMember* const> receivers) {
  const std::vector<const StandingsSource*> sources = TableSources(config, store);
  LeaderBoard board(kTenBest);
  uint64_t players = 0;
  for (const StandingsSource* source : sources) {
    ForEachRecord(*source, [&board](std::string_view record) { board.Offer(record); });
    players += source->count;
  }
  const std::vector<Standing> leaders = board.Leaders();
  const std::string tenBest = TenBestText(leaders, config.leagueCode);
  const Signing signing = HubSigning(state, receivers);
  // The signing is applied to the header before the file name is taken from it; the returned
  // header is what gets logged and recorded as lastSent.
  ApplySigning(header, signing, state.epoch);
  const PacketCounts counts{.version = header.version, .hasRecord1 = true, .standings = players,
                            .tenBestLength = tenBest.size(), .signatures = signing.signers.size()};
  const std::filesystem::path path = OutFolder(config) / PacketFileName(header);
  // The records are written in the same order the counts describe: record 1, then each source's
  // records in table order, then the ten-best text, then the signatures.
  ReplaceFile(path, [&](const FileSink& put) {
    PacketEncoder encoder(put, header, counts);
    encoder.Add(ScoreToBeatRecord(leaders, config.leagueCode));
    for (const StandingsSource* source : sources) {
      ForEachRecord(*source, [&encoder](std::string_view record) { encoder.Add(record); });
    }
    encoder.Add(tenBest);
    encoder.Finish(signing.signers);
  });
  return {path, header, players};
}

// The members with mail waiting, in the table's order.
std::vector<const LeagueMember*> MembersWithMail(const LeagueConfig& config, const HubStore& store) {
  std::vector<const LeagueMember*> members;
  // Only receivers are checked, so mail for the hub's own BBS never becomes a packet; it reaches
  // the hub through HomeRound instead.
  for (const LeagueMember* member : Receivers(config)) {
    const auto found = store.mail.find(member->address);
    if (found != store.mail.end() && !found->second.empty()) members.push_back(member);
  }
  return members;
}

}  // namespace

uint32_t HubRoundPackets(const LeagueConfig& config, const HubStore& store) {
  // The 1 is the standings packet, which every round writes.
  return static_cast<uint32_t>(1 + MembersWithMail(config, store).size());
}

HomeRound WriteHubRound(const LeagueConfig& config, uint32_t firstSequence, LeagueState& state, HubStore& store,
                        int64_t now) {
  const std::vector<const LeagueMember*> mailTo = MembersWithMail(config, store);
  uint32_t sequence = firstSequence;
  std::filesystem::create_directories(OutFolder(config));

  const std::vector<const LeagueMember*> receivers = Receivers(config);
  const WrittenStandings standings = WriteStandingsPacket(
      config, state, store, HubHeader(config, PacketKind::kHubStandings, sequence++, now), receivers);
  for (const LeagueMember* member : receivers) {
    Send(config, standings.file, *member, false);
    // operator[] creates a peer entry for a member not seen before.
    state.peers[member->address].lastSent = standings.header.sequence;
    state.peers[member->address].lastSentAt = now;
  }
  LeagueLog(config.workDir, "hub: sent standings " + PacketFileName(standings.header) + " (" +
                                std::to_string(standings.players) + " players) to " +
                                std::to_string(receivers.size()) + " members");
  for (const LeagueMember* member : mailTo) {
    Packet mail{.header = HubHeader(config, PacketKind::kHubMessages, sequence++, now),
                .messages = std::move(store.mail[member->address])};
    // A span over this one pointer makes the packet signed for its addressee only.
    Send(config, WritePacket(config, state, mail, std::span(&member, 1)), *member, true);
    state.peers[member->address].lastSent = mail.header.sequence;
    LeagueLog(config.workDir, "hub: sent " + std::to_string(mail.messages.size()) + " messages to " +
                                  ToString(member->address) + " in " + PacketFileName(mail.header));
  }
  // operator[] yields an empty list when no mail is held for the hub's own address.
  HomeRound home{standings.file, std::move(store.mail[config.address])};
  // Clearing also drops any mail held for addresses that are neither receivers nor the hub itself.
  store.mail.clear();
  return home;
}

void ForgetRemovedMembers(const LeagueConfig& config, const LeagueState& state) {
  for (const auto& [address, peer] : state.peers) {
    // Only peers that are neither the hub nor still in the Member table are forgotten.
    if (address == config.address || IsMember(config, address)) continue;
    // A message is logged only when ForgetMember returns true.
    if (ForgetMember(FlowOf(config, address), LoggedBusyWait(config.workDir))) {
      LeagueLog(config.workDir, "hub: " + ToString(address) + " is no longer in the Member table: its packets "
                                "are taken out of its flow files");
    }
  }
}

void RemoveSentPackets(const LeagueConfig& config) {
  const std::filesystem::path folder = OutFolder(config);
  if (!std::filesystem::is_directory(folder)) return;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // A file is removed only when StillToBeSent says no flow file under the outbound names it any
    // more; directories and other non-regular entries are left in place.
    if (!entry.is_regular_file() || StillToBeSent(config.outbound, entry.path())) continue;
    std::filesystem::remove(entry.path());
    LeagueLog(config.workDir, "hub: removed " + entry.path().filename().string() + ", sent to every member");
  }
}

}  // namespace tovrak::exchange
