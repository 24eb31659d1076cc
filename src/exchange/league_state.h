// What the exchange program remembers between runs, in its work folder: the
// next sequence number of its own packets, the last one applied from each
// sender (an older or equal one is a replay), and what was sent and received
// last per member, for "status". Written to a new file and renamed over the
// old one, so a kill leaves the old state or the new.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "exchange/ftn_address.h"

namespace tovrak::exchange {

struct PeerState {
  uint32_t lastApplied = 0;  // the highest sequence applied from this sender
  int64_t lastReceivedAt = 0;
  uint32_t lastSent = 0;     // the sequence of the last packet written for it
  int64_t lastSentAt = 0;
};

struct LeagueState {
  uint32_t nextSequence = 1;
  uint32_t nextMessageNumber = 1;
  std::map<FtnAddress, PeerState> peers;
};

// The state in `workDir` (a fresh one when there is none yet).
LeagueState LoadLeagueState(const std::filesystem::path& workDir);
void SaveLeagueState(const std::filesystem::path& workDir, const LeagueState& state);

}  // namespace tovrak::exchange
