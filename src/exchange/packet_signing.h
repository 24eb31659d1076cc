// How this BBS signs what it writes. A member with a Key signs its packets
// (version 2); without one it writes unsigned version-1 packets as before.
// The hub signs a packet for every member it goes to once each of them has
// sent a signed packet (so it can read version 2); until then it writes
// version 1, so a league can upgrade one BBS at a time.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "exchange/league_config.h"
#include "exchange/league_state.h"
#include "exchange/packet.h"

namespace tovrak::exchange {

struct Signing {
  int version = kUnsignedPacketVersion;
  std::vector<PacketSigner> signers;
};

Signing MemberSigning(const LeagueConfig& config);
Signing HubSigning(const LeagueState& state, std::span<const LeagueMember* const> receivers);

// Sets the header's version and this BBS's epoch as `signing` says.
void ApplySigning(PacketHeader& header, const Signing& signing, uint64_t epoch);

// The packet's bytes, with the version and this BBS's epoch set as
// `signing` says.
std::string EncodeSigned(Packet& packet, const Signing& signing, uint64_t epoch);

}  // namespace tovrak::exchange
