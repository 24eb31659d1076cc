// Brings a work folder written by the first version up to date, at the start
// of every export, import and hub round: the state is saved in its new format
// with a new epoch, and this BBS's own unsigned packets still in out/ (not
// yet sent; their messages are already marked sent at home, so they must not
// be dropped) are signed again once their receivers read signed packets.
#pragma once

#include "exchange/league_config.h"
#include "exchange/league_state.h"

namespace tovrak::exchange {

void UpgradeWorkFolder(const LeagueConfig& config, LeagueState& state);

}  // namespace tovrak::exchange
