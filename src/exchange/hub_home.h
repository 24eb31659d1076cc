// A hub whose BBS also plays (its own address in the Member table): its own
// players are taken from its door directory's TOVRAK.ISC and its players'
// messages to other BBSes from TOVRAK.MSG, as a member's export would send
// them; each round is applied to its door directory as a member's import
// applies the hub's packets. Nothing is sent to itself.
#pragma once

#include <vector>

#include "exchange/hub_round.h"
#include "exchange/hub_store.h"
#include "exchange/league_config.h"
#include "exchange/league_state.h"
#include "exchange/outgoing_messages.h"
#include "platform/clock.h"

namespace tovrak::exchange {

bool HubPlays(const LeagueConfig& config);

struct HomeTaken {
  bool changed = false;                   // new players' records or messages: a round is due
  std::vector<OutgoingMessage> messages;  // to be marked sent once the store is saved
};
// Takes the hub's own records (into `spool` when they changed) and outgoing
// messages into `store` (the messages' numbers are saved in the state at once).
HomeTaken TakeHomeBbs(platform::Clock& clock, const LeagueConfig& config, LeagueState& state, HubStore& store,
                      StandingsSpool& spool);

// The round's standings, ten-best and the mail for the hub's own players,
// applied to its door directory.
void ApplyRoundAtHome(const LeagueConfig& config, const HomeRound& round);

}  // namespace tovrak::exchange
