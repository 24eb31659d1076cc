/*
 * Brings a work folder left by the first version up to date each round, in two steps. A state
 * still marked as first-version is saved again and its epoch and next sequence are logged. Then
 * each packet waiting in out/ is re-encoded if it is still unsigned, was sent by this BBS, and its
 * receivers now take a signing. A hub, meaning a config that lists members, signs a standings
 * packet for every member and a messages packet for the member named in the first message. A
 * config with no members uses its member signing. The file is replaced under the same name, so it
 * keeps waiting in out/.
 */
#include "exchange/upgrade.h"

#include <optional>
#include <vector>

#include "core/text_util.h"
#include "exchange/durable_file.h"
#include "exchange/hub_accept.h"
#include "exchange/league_log.h"
#include "exchange/outbound.h"
#include "exchange/packet_file.h"
#include "exchange/packet_signing.h"
#include "exchange/packet_trust.h"
#include "exchange/league_config.h"
#include "formats/messages/message_record.h"

namespace tovrak::exchange {

namespace {

// The members a hub's packet goes to: every member for the standings, the
// member its messages are addressed to for a messages packet.
std::vector<const LeagueMember*> Receivers(const LeagueConfig& config, const Packet& packet) {
  std::vector<const LeagueMember*> receivers;
  if (packet.header.kind == PacketKind::kHubStandings) {
    for (const LeagueMember& member : config.members) receivers.push_back(&member);
  } else if (!packet.messages.empty()) {
    // Only the first message's toBbs picks the receiver. A name that no member has, after trailing
    // blanks are trimmed, leaves the list empty.
    const MessageRecord first = DecodeMessageRecord(RecordBytes(packet.messages.front()));
    if (const LeagueMember* member = MemberNamed(config, TrimRight(first.toBbs))) receivers.push_back(member);
  }
  return receivers;
}

Signing SigningFor(const LeagueConfig& config, const LeagueState& state, const Packet& packet) {
  // With no members listed, this BBS is not a hub, and its own member signing applies to any
  // packet kind.
  if (config.members.empty()) return MemberSigning(config);
  return HubSigning(state, Receivers(config, packet));
}

// Signs the unsigned packet at `file` again when its receivers now sign.
void SignAgain(const LeagueConfig& config, const LeagueState& state, const std::filesystem::path& file) {
  const std::optional<PacketHeader> header = ReadPacketHeader(file);
  // Only the header is read at first, so packets that are already signed, or that another sender
  // wrote, are passed over without reading the whole file.
  if (!header || header->version != kUnsignedPacketVersion || header->sender != config.address) return;
  std::optional<Packet> packet = PacketFile(file, config.maxPacketBytes).Read();
  if (!packet) return;
  const Signing signing = SigningFor(config, state, *packet);
  // The receivers still read only unsigned packets, so the file is left as it is and is checked
  // again at the next round.
  if (signing.version == kUnsignedPacketVersion) return;
  WriteFileReplacing(file, EncodeSigned(*packet, signing, state.epoch));
  LeagueLog(config.workDir, "upgrade: signed " + file.filename().string() + ", still waiting in out/, in epoch " +
                                EpochText(state.epoch));
}

}  // namespace

void UpgradeWorkFolder(const LeagueConfig& config, LeagueState& state) {
  // The flag is cleared before the save, so the state on disk is format 2 and later rounds skip
  // this step.
  if (state.fromVersion1) {
    state.fromVersion1 = false;
    SaveLeagueState(config.workDir, state);
    LeagueLog(config.workDir, "upgrade: league.state converted to format 2; this BBS's epoch is " +
                                  EpochText(state.epoch) + ", its sequence goes on at " +
                                  std::to_string(state.nextSequence));
  }
  const std::filesystem::path out = OutFolder(config);
  // A missing out/ folder means no packet is waiting, so there is nothing to sign.
  if (!std::filesystem::is_directory(out)) return;
  for (const std::filesystem::path& file : PacketsIn(out)) SignAgain(config, state, file);
}

}  // namespace tovrak::exchange
