/*
 * Takes the members' packets from the hub's inbound folder into its store. TakeMemberPackets
 * visits the files in applying order. For each file, ReadPacket first checks the header and
 * signature, then reads the body and checks it again. Packets that fail are moved to bad/ and
 * counted. Replayed sequences are listed for the caller to move aside. Each new packet replaces
 * its sender's standings in the spool and queues its messages through QueueMessages, which skips
 * numbers already received and drops mail to non-members. Nothing is saved here; the caller saves
 * the store and state, then removes the applied files.
 */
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
#include "formats/messages/message_record.h"

namespace tovrak::exchange {

namespace {

void Log(const LeagueConfig& config, const std::string& line) { LeagueLog(config.workDir, "hub: " + line); }

// The file is moved before logging, so the log line can name where it went.
void Refuse(const LeagueConfig& config, const std::filesystem::path& file, const std::string& why, HubIntake& intake) {
  const std::filesystem::path moved = MoveToBad(file);
  Log(config, "refused " + file.filename().string() + " (" + why + "), moved to " + moved.string());
  ++intake.refused;
}

// Why the hub does not take the checked packet in `file` by its header and
// signature, or "".
std::string Refusal(const LeagueConfig& config, const LeagueState& state, const PacketFile& file) {
  if (!file.Good()) return file.Bad();
  // A header-only packet has no records, so RefusalOf judges only the header here, before the body
  // is read.
  Packet header{.header = file.Header()};
  if (std::string why = RefusalOf(header, config); !why.empty()) return why;
  const FtnAddress& sender = file.Header().sender;
  const auto peer = state.peers.find(sender);
  // A sender never seen before is checked against a default PeerState. MemberAt is non-null here
  // because RefusalOf has already found the sender in the table.
  return SignatureRefusal(file.Checked(), peer == state.peers.end() ? PeerState{} : peer->second, sender,
                          MemberAt(config, sender)->key);
}

// The packet in `file` when the hub may take it; else it is refused (moved
// to bad/ with a log line). TryLater when it cannot be read now.
std::optional<Packet> ReadPacket(const LeagueConfig& config, const LeagueState& state, const std::filesystem::path& file,
                                 HubIntake& intake) {
  const PacketFile read(file, config.maxPacketBytes);
  const auto later = [&file] { return TryLater("could not read " + file.filename().string() + "; left in the inbound"); };
  // A read failure (as opposed to a bad packet) throws TryLater and leaves the file in the inbound
  // for a later run, instead of refusing it.
  if (!read.Failure().empty()) throw later();
  std::string why = Refusal(config, state, read);
  std::optional<Packet> packet;
  if (why.empty()) {
    packet = read.Read();  // a member's own players and messages: small
    if (!packet) throw later();
    // The second RefusalOf runs now that the packet holds its records, so foreign standings or
    // messages refuse it.
    why = RefusalOf(*packet, config);  // now with its records and messages
    if (why.empty()) why = RecordsRefusal(*packet);
  }
  if (why.empty()) return packet;
  Refuse(config, file, why, intake);
  return std::nullopt;
}

std::string MessageBbs(const std::string& record, bool to) {
  const MessageRecord message = DecodeMessageRecord(RecordBytes(record));
  return TrimRight(to ? message.toBbs : message.fromBbs);
}

}  // namespace

void QueueMessages(const LeagueConfig& config, const MessageSource& source, const std::vector<std::string>& messages,
                   HubStore& store) {
  const FtnAddress& sender = source.origin;
  // operator[] creates a zero entry for a new source, so all its numbered messages count as new.
  const uint32_t before = store.lastMessage[source];
  std::set<uint32_t> taken;
  for (std::string record : messages) {
    const uint32_t number = ReadMessageId(record)->number;
    // A number at or below the last one kept, or repeated in this batch, is skipped. For example,
    // with before = 5 and numbers 4, 6, 6, 7, the batch keeps 6 and 7 and the last number becomes
    // 7.
    if (number <= before || !taken.insert(number).second) {
      Log(config, "message " + ToString(sender) + " #" + std::to_string(number) + " was received before");
      continue;
    }
    // The recipient is found by the message's destination BBS name, and the mail is filed under
    // that member's address.
    const LeagueMember* to = MemberNamed(config, MessageBbs(record, true));
    if (to == nullptr) {
      Log(config, "dropped message " + ToString(sender) + " #" + std::to_string(number) + " to BBS \"" +
                      MessageBbs(record, true) + "\", which is not a member");
      continue;
    }
    BlankMessageControls(record);
    store.mail[to->address].push_back(std::move(record));
  }
  // The high mark only rises, and it is left untouched when every message was a repeat.
  if (!taken.empty()) store.lastMessage[source] = std::max(before, *taken.rbegin());
}

namespace {

void Apply(const LeagueConfig& config, Packet& packet, HubStore& store, StandingsSpool& spool) {
  for (std::string& record : packet.standings) BlankStandingControls(record);
  // The sender's standings are replaced as a whole by the new set, not merged with the old.
  store.standings[packet.header.sender] = spool.Add(packet.standings);
  QueueMessages(config, {packet.header.sender, packet.header.epoch}, packet.messages, store);
}

}  // namespace

HubIntake TakeMemberPackets(const LeagueConfig& config, LeagueState& state, HubStore& store, StandingsSpool& spool,
                            int64_t now) {
  HubIntake intake;
  // Packets are taken oldest first per sender, so the sequence checks see them in order.
  for (const std::filesystem::path& file : InApplyingOrder(PacketsIn(config.inbound))) {
    std::optional<Packet> packet = ReadPacket(config, state, file, intake);
    if (!packet) continue;
    const PacketHeader& header = packet->header;
    // operator[] creates the peer entry on first contact; it is then updated by RecordApplied.
    PeerState& peer = state.peers[header.sender];
    const std::string name = file.filename().string();
    // A replay is counted neither as applied nor as refused; the caller moves the file into done/.
    if (ArrivalOf(peer, header) == Arrival::kReplay) {
      Log(config, "ignored " + name + ": sequence " + std::to_string(header.sequence) + " of " +
                      ToString(header.sender) + " (epoch " + EpochText(header.epoch) + ") was applied before");
      intake.replayed.push_back(file);
      continue;
    }
    if (const std::string change = EpochChangeText(peer, header); !change.empty()) Log(config, change);
    Log(config, "took " + name + " from " + ToString(header.sender) + ": " + std::to_string(packet->standings.size()) +
                    " players, " + std::to_string(packet->messages.size()) + " messages");
    Apply(config, *packet, store, spool);
    // The peer is marked only after Apply has put the packet into the store in memory.
    RecordApplied(peer, header, now);
    intake.applied.push_back(file);
  }
  return intake;
}

}  // namespace tovrak::exchange
