// What the exchange program remembers between runs, in its work folder: its
// own epoch (chosen at random when the state is new) and the next sequence
// and message numbers of its packets; per sender the epoch it speaks in, the
// epochs it has left, the last sequence applied (an older or equal one is a
// replay) and whether it signs; what was sent and received last per member,
// for "status". Written to a new file and renamed over the old one, so a
// kill leaves the old state or the new.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exchange/ftn_address.h"

namespace tovrak::exchange {

struct PeerState {
  uint32_t lastApplied = 0;  // the highest sequence applied from this sender in its epoch
  int64_t lastReceivedAt = 0;
  uint32_t lastSent = 0;     // the sequence of the last packet written for it
  int64_t lastSentAt = 0;
  uint64_t epoch = 0;        // the sender's epoch (0: unsigned packets only so far)
  int64_t epochStartedAt = 0;  // when a packet of that epoch was first applied
  std::vector<uint64_t> retiredEpochs;  // epochs the sender has left: their packets are replays
  bool speaksVersion2 = false;          // a signed packet was applied: unsigned ones are refused
};

struct LeagueState {
  uint64_t epoch = 0;  // this BBS's own, in every packet it signs
  uint32_t nextSequence = 1;
  uint32_t nextMessageNumber = 1;
  std::map<FtnAddress, PeerState> peers;
  bool fromVersion1 = false;  // loaded from the first version's state file (no epoch yet)
};

// A new state: a new random epoch, sequence 1 and a random first message
// number, so that no message identity of an earlier state is used again.
LeagueState NewLeagueState();

// The state in `workDir` (NewLeagueState when there is none yet); a state of
// the first version gets a new epoch and keeps its numbers. Throws
// std::runtime_error for a damaged state.
LeagueState LoadLeagueState(const std::filesystem::path& workDir);
void SaveLeagueState(const std::filesystem::path& workDir, const LeagueState& state);

}  // namespace tovrak::exchange
