// Whether a packet that decoded cleanly may be believed, and where it stands
// against what was applied from its sender before: its signature proves the
// sender, its epoch and sequence tell a next packet from a replay or from a
// sender that started again with a new state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "exchange/league_key.h"
#include "exchange/league_state.h"
#include "exchange/packet.h"

namespace tovrak::exchange {

// Why a checked packet is not proven to come from its sender, or "": a
// version-2 packet needs a valid signature for `keyHolder` under `key` (the
// key that member shares with the hub); an unsigned version-1 packet is
// taken only until its sender has sent a signed one.
std::string SignatureRefusal(const CheckedPacket& checked, const PeerState& sender, const FtnAddress& keyHolder,
                             const std::optional<LeagueKey>& key);

enum class Arrival {
  kNext,      // a packet not applied before
  kNewEpoch,  // the sender started again (its state is new): its sequence starts anew
  kReplay,    // applied before, or from an epoch the sender has left
};
Arrival ArrivalOf(const PeerState& sender, const PacketHeader& header);

// An epoch as the log and status show it: 16 hex digits.
std::string EpochText(uint64_t epoch);

// What the log says when `header` is of another epoch than `sender` speaks
// ("ADDRESS signs its packets from now on, ..." or "ADDRESS started again
// with a new state, ..."), or "" when it is of the same.
std::string EpochChangeText(const PeerState& sender, const PacketHeader& header);

// Records a packet applied from `sender` (ArrivalOf said kNext or kNewEpoch).
void RecordApplied(PeerState& sender, const PacketHeader& header, int64_t now);

}  // namespace tovrak::exchange
