#include "exchange/hub_intake.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "core/text_util.h"
#include "exchange/blank_controls.h"
#include "exchange/durable_file.h"
#include "exchange/hub_accept.h"
#include "exchange/league_log.h"
#include "exchange/message_id.h"
#include "exchange/outbound.h"
#include "exchange/packet.h"
#include "exchange/packet_file.h"
#include "exchange/record_checks.h"
#include "messages/message_record.h"

namespace tovrak::exchange {

namespace {

struct Received {
  std::filesystem::path file;
  Packet packet;
};

void Log(const LeagueConfig& config, const std::string& line) { LeagueLog(config.workDir, "hub: " + line); }

void Refuse(const LeagueConfig& config, const std::filesystem::path& file, const std::string& why, HubIntake& intake) {
  const std::filesystem::path moved = MoveToBad(file);
  Log(config, "refused " + file.filename().string() + " (" + why + "), moved to " + moved.string());
  ++intake.refused;
}

// The packets the hub may take, by sender and sequence; the others refused.
std::vector<Received> ReadPackets(const LeagueConfig& config, HubIntake& intake) {
  std::vector<Received> received;
  for (const std::filesystem::path& file : PacketsIn(config.inbound)) {
    const PacketFile read = ReadPacketFile(file, config.maxPacketBytes);
    if (!read.failure.empty()) throw TryLater("could not read " + file.filename().string() + " (" + read.failure + "); left in the inbound");
    DecodedPacket decoded = read.bytes ? DecodePacket(*read.bytes) : DecodedPacket{std::nullopt, read.bad};
    if (!decoded.packet) {
      Refuse(config, file, decoded.error, intake);
    } else if (const std::string why = RefusalOf(*decoded.packet, config); !why.empty()) {
      Refuse(config, file, why, intake);
    } else if (const std::string bad = RecordsRefusal(*decoded.packet); !bad.empty()) {
      Refuse(config, file, bad, intake);
    } else {
      received.push_back({file, std::move(*decoded.packet)});
    }
  }
  std::ranges::sort(received, [](const Received& a, const Received& b) {
    return std::pair(a.packet.header.sender, a.packet.header.sequence) <
           std::pair(b.packet.header.sender, b.packet.header.sequence);
  });
  return received;
}

std::string MessageBbs(const std::string& record, bool to) {
  const MessageRecord message = DecodeMessageRecord(RecordBytes(record));
  return TrimRight(to ? message.toBbs : message.fromBbs);
}

// Queues the member's messages not received before for the members they go
// to; a message to a BBS outside the table is dropped.
void TakeMessages(const LeagueConfig& config, const Packet& packet, HubStore& store) {
  const FtnAddress& sender = packet.header.sender;
  const uint32_t before = store.lastMessage[sender];
  std::set<uint32_t> taken;
  for (std::string record : packet.messages) {
    const uint32_t number = ReadMessageId(record)->number;
    if (number <= before || !taken.insert(number).second) {
      Log(config, "message " + ToString(sender) + " #" + std::to_string(number) + " was received before");
      continue;
    }
    const LeagueMember* to = MemberNamed(config, MessageBbs(record, true));
    if (to == nullptr) {
      Log(config, "dropped message " + ToString(sender) + " #" + std::to_string(number) + " to BBS \"" +
                      MessageBbs(record, true) + "\", which is not a member");
      continue;
    }
    BlankMessageControls(record);
    store.mail[to->address].push_back(std::move(record));
  }
  if (!taken.empty()) store.lastMessage[sender] = std::max(before, *taken.rbegin());
}

void Apply(const LeagueConfig& config, Packet& packet, HubStore& store) {
  for (std::string& record : packet.standings) BlankStandingControls(record);
  store.standings[packet.header.sender] = std::move(packet.standings);
  TakeMessages(config, packet, store);
}

}  // namespace

HubIntake TakeMemberPackets(const LeagueConfig& config, LeagueState& state, HubStore& store, int64_t now) {
  HubIntake intake;
  for (Received& received : ReadPackets(config, intake)) {
    const PacketHeader& header = received.packet.header;
    PeerState& peer = state.peers[header.sender];
    const std::string name = received.file.filename().string();
    if (header.sequence <= peer.lastApplied) {
      Log(config, "ignored " + name + ": sequence " + std::to_string(header.sequence) + " of " +
                      ToString(header.sender) + " was applied before");
      intake.replayed.push_back(received.file);
      continue;
    }
    Log(config, "took " + name + " from " + ToString(header.sender) + ": " +
                    std::to_string(received.packet.standings.size()) + " players, " +
                    std::to_string(received.packet.messages.size()) + " messages");
    Apply(config, received.packet, store);
    peer.lastApplied = header.sequence;
    peer.lastReceivedAt = now;
    intake.applied.push_back(received.file);
  }
  return intake;
}

}  // namespace tovrak::exchange
