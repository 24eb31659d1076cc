/*
 * Decides whether this BBS signs and for whom. A member signs as itself when it has a key. The hub
 * signs only when every receiver has a key and is recorded as speaking version 2, with one signer
 * per receiver.
 */
#include "exchange/packet_signing.h"

#include <algorithm>

namespace tovrak::exchange {

Signing MemberSigning(const LeagueConfig& config) {
  // Without a key, the result is the default: the unsigned version and no signers.
  if (!config.key) return {};
  return {kPacketVersion, {{config.address, *config.key}}};
}

Signing HubSigning(const LeagueState& state, std::span<const LeagueMember* const> receivers) {
  const bool allSign = std::ranges::all_of(receivers, [&state](const LeagueMember* member) {
    const auto peer = state.peers.find(member->address);
    return member->key && peer != state.peers.end() && peer->second.speaksVersion2;
  });
  // std::ranges::all_of is true for an empty range, so this check keeps a hub with no receivers
  // unsigned.
  if (!allSign || receivers.empty()) return {};
  Signing signing{kPacketVersion, {}};
  for (const LeagueMember* member : receivers) signing.signers.push_back({member->address, *member->key});
  return signing;
}

void ApplySigning(PacketHeader& header, const Signing& signing, uint64_t epoch) {
  header.version = signing.version;
  // Unsigned packets carry epoch 0.
  header.epoch = signing.version == kUnsignedPacketVersion ? 0 : epoch;
}

std::string EncodeSigned(Packet& packet, const Signing& signing, uint64_t epoch) {
  ApplySigning(packet.header, signing, epoch);
  return EncodePacket(packet, signing.signers);
}

}  // namespace tovrak::exchange
