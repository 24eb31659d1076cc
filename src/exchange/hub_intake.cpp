#include "exchange/hub_intake.h"

#include <algorithm>
#include <string_view>
#include <set>
#include <string>
#include <utility>

#include "core/text_util.h"
#include "exchange/apply_order.h"
#include "exchange/blank_controls.h"
#include "exchange/durable_file.h"
#include "exchange/hub_accept.h"
#include "exchange/league_log.h"
#include "exchange/message_id.h"
#include "exchange/outbound.h"
#include "exchange/packet.h"
#include "exchange/packet_file.h"
#include "exchange/packet_trust.h"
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

// Why the hub does not take the checked packet in `file` by its header and
// signature, or "".
std::string Refusal(const LeagueConfig& config, const LeagueState& state, const PacketFile& file) {
  if (!file.Good()) return file.Bad();
  Packet header{.header = file.Header()};
  if (std::string why = RefusalOf(header, config); !why.empty()) return why;
  const FtnAddress& sender = file.Header().sender;
  const auto peer = state.peers.find(sender);
  return SignatureRefusal(file.Checked(), peer == state.peers.end() ? PeerState{} : peer->second, sender,
                          MemberAt(config, sender)->key);
}

// The packets the hub may take, in the order they are applied; the others refused.
std::vector<Received> ReadPackets(const LeagueConfig& config, const LeagueState& state, HubIntake& intake) {
  std::vector<Received> received;
  for (const std::filesystem::path& file : InApplyingOrder(PacketsIn(config.inbound))) {
    const PacketFile read(file, config.maxPacketBytes);
    const auto later = [&file] { return TryLater("could not read " + file.filename().string() + "; left in the inbound"); };
    if (!read.Failure().empty()) throw later();
    std::string why = Refusal(config, state, read);
    std::optional<Packet> packet;
    if (why.empty()) {
      packet = read.Read();
      if (!packet) throw later();
      why = RefusalOf(*packet, config);  // now with its records and messages
      if (why.empty()) why = RecordsRefusal(*packet);
    }
    if (!why.empty()) {
      Refuse(config, file, why, intake);
    } else {
      received.push_back({file, std::move(*packet)});
    }
  }
  return received;
}

std::string MessageBbs(const std::string& record, bool to) {
  const MessageRecord message = DecodeMessageRecord(RecordBytes(record));
  return TrimRight(to ? message.toBbs : message.fromBbs);
}

}  // namespace

void QueueMessages(const LeagueConfig& config, const MessageSource& source, const std::vector<std::string>& messages,
                   HubStore& store) {
  const FtnAddress& sender = source.origin;
  const uint32_t before = store.lastMessage[source];
  std::set<uint32_t> taken;
  for (std::string record : messages) {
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
  if (!taken.empty()) store.lastMessage[source] = std::max(before, *taken.rbegin());
}

namespace {

void Apply(const LeagueConfig& config, Packet& packet, HubStore& store) {
  for (std::string& record : packet.standings) BlankStandingControls(record);
  store.standings[packet.header.sender] = std::move(packet.standings);
  QueueMessages(config, {packet.header.sender, packet.header.epoch}, packet.messages, store);
}

}  // namespace

HubIntake TakeMemberPackets(const LeagueConfig& config, LeagueState& state, HubStore& store, int64_t now) {
  HubIntake intake;
  for (Received& received : ReadPackets(config, state, intake)) {
    const PacketHeader& header = received.packet.header;
    PeerState& peer = state.peers[header.sender];
    const std::string name = received.file.filename().string();
    if (ArrivalOf(peer, header) == Arrival::kReplay) {
      Log(config, "ignored " + name + ": sequence " + std::to_string(header.sequence) + " of " +
                      ToString(header.sender) + " (epoch " + EpochText(header.epoch) + ") was applied before");
      intake.replayed.push_back(received.file);
      continue;
    }
    if (header.epoch != peer.epoch) {
      Log(config, ToString(header.sender) + (peer.epoch == 0 ? " signs its packets from now on" : " started again with a new state") +
                      ", epoch " + EpochText(header.epoch) + ": its sequence starts anew at " + std::to_string(header.sequence));
    }
    Log(config, "took " + name + " from " + ToString(header.sender) + ": " +
                    std::to_string(received.packet.standings.size()) + " players, " +
                    std::to_string(received.packet.messages.size()) + " messages");
    Apply(config, received.packet, store);
    RecordApplied(peer, header, now);
    intake.applied.push_back(received.file);
  }
  return intake;
}

}  // namespace tovrak::exchange
