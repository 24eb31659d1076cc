/*
 * Decides whether a decoded packet is believed and where it stands against what its sender sent
 * before. SignatureRefusal and ArrivalOf only read the sender's PeerState. RecordApplied moves
 * that state forward and is meant for packets ArrivalOf called kNext or kNewEpoch. EpochChangeText
 * must read the state before RecordApplied changes it, because afterwards the epochs match and it
 * returns "".
 */
#include "exchange/packet_trust.h"

#include <algorithm>
#include <cstdio>

namespace tovrak::exchange {

std::string SignatureRefusal(const CheckedPacket& checked, const PeerState& sender, const FtnAddress& keyHolder,
                             const std::optional<LeagueKey>& key) {
  const PacketHeader& header = checked.header;
  // An unsigned packet passes only while speaksVersion2 is unset. Once RecordApplied has recorded
  // a signed packet from this sender, every unsigned one is refused.
  if (header.version == kUnsignedPacketVersion) {
    if (!sender.speaksVersion2) return "";
    return "an unsigned version-1 packet, but " + ToString(header.sender) + " has sent signed ones";
  }
  // Any version other than the unsigned one is treated as signed, so it needs a key.
  if (!key) return "signed, but there is no key for " + ToString(keyHolder) + " here to check it";
  if (SignedFor(checked, keyHolder, *key)) return "";
  return "no valid signature for " + ToString(keyHolder) + " (not signed with the key " + ToString(keyHolder) +
         " shares with the hub)";
}

std::string EpochText(uint64_t epoch) {
  // Holds 16 hex digits plus the terminator, zero-padded: 0xBEEF gives 000000000000beef.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(epoch));
  return text;
}

std::string EpochChangeText(const PeerState& sender, const PacketHeader& header) {
  if (header.epoch == sender.epoch) return "";
  // Epoch 0 means no signed epoch is on record, so a change away from it is a first signed packet
  // rather than a restart.
  const std::string what = sender.epoch == 0 ? " signs its packets from now on" : " started again with a new state";
  return ToString(header.sender) + what + ", epoch " + EpochText(header.epoch) + ": its sequence starts anew at " +
         std::to_string(header.sequence);
}

Arrival ArrivalOf(const PeerState& sender, const PacketHeader& header) {
  // With lastApplied 4, sequence 4 is a replay and 5 is next. A gap is allowed, so 9 is next as
  // well.
  if (header.epoch == sender.epoch) return header.sequence <= sender.lastApplied ? Arrival::kReplay : Arrival::kNext;
  // Any epoch not in retiredEpochs counts as a new start, whatever its sequence.
  if (std::ranges::find(sender.retiredEpochs, header.epoch) != sender.retiredEpochs.end()) return Arrival::kReplay;
  return Arrival::kNewEpoch;
}

void RecordApplied(PeerState& sender, const PacketHeader& header, int64_t now) {
  if (header.epoch != sender.epoch) {
    // Epoch 0 is never retired, so the first signed epoch adds nothing to the list.
    if (sender.epoch != 0) sender.retiredEpochs.push_back(sender.epoch);
    sender.epoch = header.epoch;
    sender.epochStartedAt = now;
  }
  sender.lastApplied = header.sequence;
  sender.lastReceivedAt = now;
  if (header.version != kUnsignedPacketVersion) sender.speaksVersion2 = true;
}

}  // namespace tovrak::exchange
