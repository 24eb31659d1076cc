#include "exchange/hub_round.h"

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/durable_file.h"
#include "exchange/hub_ranking.h"
#include "exchange/league_log.h"
#include "exchange/member_flow.h"
#include "exchange/outbound.h"
#include "exchange/packet.h"
#include "exchange/work_folders.h"

namespace tovrak::exchange {

namespace {

constexpr size_t kTenBest = 10;

PacketHeader HubHeader(const LeagueConfig& config, PacketKind kind, uint32_t sequence, int64_t now) {
  return {.kind = kind,
          .leagueCode = config.leagueCode,
          .sender = config.address,
          .senderBbs = config.bbsName,
          .sequence = sequence,
          .createdAt = now};
}

// The packet written into the out folder; its path.
std::filesystem::path WritePacket(const LeagueConfig& config, const Packet& packet) {
  const std::filesystem::path file = OutFolder(config) / PacketFileName(packet.header);
  WriteFileReplacing(file, EncodePacket(packet));
  return file;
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
  SendToMember(FlowOf(config, to.address), file, deleteWhenSent, LoggedBusyWait(config.workDir));
}

bool InTable(const LeagueConfig& config, const FtnAddress& address) {
  return std::any_of(config.members.begin(), config.members.end(),
                     [&address](const LeagueMember& member) { return member.address == address; });
}

// The whole league, each member's players in the table's order.
Packet StandingsPacket(const LeagueConfig& config, const HubStore& store, uint32_t sequence, int64_t now) {
  Packet packet{.header = HubHeader(config, PacketKind::kHubStandings, sequence, now)};
  std::vector<const std::string*> records;
  for (const LeagueMember& member : config.members) {
    const auto found = store.standings.find(member.address);
    if (found == store.standings.end()) continue;
    for (const std::string& record : found->second) records.push_back(&record);
  }
  const std::vector<Standing> leaders = Leaders(records, kTenBest);
  packet.scoreToBeat = ScoreToBeatRecord(leaders, config.leagueCode);
  packet.tenBest = TenBestText(leaders, config.leagueCode);
  packet.standings.reserve(records.size());
  for (const std::string* record : records) packet.standings.push_back(*record);
  return packet;
}

// The members with mail waiting, in the table's order.
std::vector<const LeagueMember*> MembersWithMail(const LeagueConfig& config, const HubStore& store) {
  std::vector<const LeagueMember*> members;
  for (const LeagueMember& member : config.members) {
    const auto found = store.mail.find(member.address);
    if (found != store.mail.end() && !found->second.empty()) members.push_back(&member);
  }
  return members;
}

}  // namespace

uint32_t HubRoundPackets(const LeagueConfig& config, const HubStore& store) {
  return static_cast<uint32_t>(1 + MembersWithMail(config, store).size());
}

void WriteHubRound(const LeagueConfig& config, uint32_t firstSequence, LeagueState& state, HubStore& store,
                   int64_t now) {
  const std::vector<const LeagueMember*> mailTo = MembersWithMail(config, store);
  uint32_t sequence = firstSequence;
  std::filesystem::create_directories(OutFolder(config));

  const Packet standings = StandingsPacket(config, store, sequence++, now);
  const std::filesystem::path standingsFile = WritePacket(config, standings);
  for (const LeagueMember& member : config.members) {
    Send(config, standingsFile, member, false);
    state.peers[member.address].lastSent = standings.header.sequence;
    state.peers[member.address].lastSentAt = now;
  }
  LeagueLog(config.workDir, "hub: sent standings " + PacketFileName(standings.header) + " (" +
                                std::to_string(standings.standings.size()) + " players) to " +
                                std::to_string(config.members.size()) + " members");
  for (const LeagueMember* member : mailTo) {
    Packet mail{.header = HubHeader(config, PacketKind::kHubMessages, sequence++, now),
                .messages = std::move(store.mail[member->address])};
    Send(config, WritePacket(config, mail), *member, true);
    state.peers[member->address].lastSent = mail.header.sequence;
    LeagueLog(config.workDir, "hub: sent " + std::to_string(mail.messages.size()) + " messages to " +
                                  ToString(member->address) + " in " + PacketFileName(mail.header));
  }
  store.mail.clear();
}

void ForgetRemovedMembers(const LeagueConfig& config, const LeagueState& state) {
  for (const auto& [address, peer] : state.peers) {
    if (address == config.address || InTable(config, address)) continue;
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
    if (!entry.is_regular_file() || StillToBeSent(config.outbound, entry.path())) continue;
    std::filesystem::remove(entry.path());
    LeagueLog(config.workDir, "hub: removed " + entry.path().filename().string() + ", sent to every member");
  }
}

}  // namespace tovrak::exchange
