// The hub taking the members' packets from its inbound folder into its store.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/hub_store.h"
#include "exchange/league_config.h"
#include "exchange/league_state.h"

namespace tovrak::exchange {

struct HubIntake {
  std::vector<std::filesystem::path> applied;   // taken into the store; removed once it is saved
  std::vector<std::filesystem::path> replayed;  // seen before: change nothing, moved into done/
  int refused = 0;                              // moved into bad/ beside them
};

// Reads every packet in the inbound folder, oldest first per sender, and
// applies each member's new one to `store` and `state` (in memory only, its
// standing records in `spool`).
// A packet that is bad or refused is moved into bad/ at once and logged.
// Queues the messages of `source` not received before (by their numbers) for
// the members they go to; a message to a BBS outside the table is dropped
// with a log line.
void QueueMessages(const LeagueConfig& config, const MessageSource& source, const std::vector<std::string>& messages,
                   HubStore& store);

HubIntake TakeMemberPackets(const LeagueConfig& config, LeagueState& state, HubStore& store, StandingsSpool& spool,
                            int64_t now);

}  // namespace tovrak::exchange
