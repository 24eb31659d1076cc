// `reset-peer ADDRESS`: forgets the epochs and the last sequence applied from
// one BBS, so that its next signed packet is taken whatever its numbers. For
// the one case epochs cannot tell by themselves: a BBS whose league state was
// restored from a backup speaks an epoch and sequence seen before. What was
// sent to it, and whether it signs, are kept.
#pragma once

#include <string>

#include "exchange/league_config.h"

namespace tovrak::exchange {

// 0 when done (logged), 2 when `address` is no FTN address, 1 when the state
// cannot be read or written.
int RunResetPeer(const LeagueConfig& config, const std::string& address);

}  // namespace tovrak::exchange
