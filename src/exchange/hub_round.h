// A hub round: one standings packet of the whole league (record 1 and the
// ten-best list with it) named in every member's flow file, and a packet of
// messages for each member that has some, which the mailer deletes once sent.
#pragma once

#include <cstdint>
#include <filesystem>

#include "exchange/hub_store.h"
#include "exchange/league_config.h"
#include "exchange/league_state.h"

namespace tovrak::exchange {

// How many packets the round writes: the standings and one per member with mail.
uint32_t HubRoundPackets(const LeagueConfig& config, const HubStore& store);

// Writes the round's packets into the out folder, numbered from
// `firstSequence`, and names them in the members' flow files; notes what
// was sent in `state` and takes the mail sent out of `store`.
void WriteHubRound(const LeagueConfig& config, uint32_t firstSequence, LeagueState& state, HubStore& store,
                   int64_t now);

// Takes the out folder's packets out of the flow files of every peer in
// `state` that is no longer in the Member table.
void ForgetRemovedMembers(const LeagueConfig& config, const LeagueState& state);

// Deletes the files in the out folder that no flow file names any more.
void RemoveSentPackets(const LeagueConfig& config);

}  // namespace tovrak::exchange
