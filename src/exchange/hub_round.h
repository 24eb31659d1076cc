// A hub round: one standings packet of the whole league (record 1 and the
// ten-best list with it) named in every member's flow file, and a packet of
// messages for each member that has some, which the mailer deletes once sent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/hub_store.h"
#include "exchange/league_config.h"
#include "exchange/league_state.h"
#include "exchange/packet.h"

namespace tovrak::exchange {

// How many packets the round writes: the standings and one per member with mail.
uint32_t HubRoundPackets(const LeagueConfig& config, const HubStore& store);

// What a round brings the hub's own BBS when it plays (its address in the
// Member table): applied in its door directory, never sent.
struct HomeRound {
  std::filesystem::path standingsFile;  // the round's standings packet
  std::vector<std::string> mail;        // for the hub's own players
};

// Writes the round's packets into the out folder, numbered from
// `firstSequence`, and names them in the members' flow files (never the
// hub's own); notes what was sent in `state` and takes the mail out of
// `store`.
HomeRound WriteHubRound(const LeagueConfig& config, uint32_t firstSequence, LeagueState& state, HubStore& store,
                   int64_t now);

// Takes the out folder's packets out of the flow files of every peer in
// `state` that is no longer in the Member table.
void ForgetRemovedMembers(const LeagueConfig& config, const LeagueState& state);

// Deletes the files in the out folder that no flow file names any more.
void RemoveSentPackets(const LeagueConfig& config);

}  // namespace tovrak::exchange
