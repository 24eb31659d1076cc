// Whether the hub takes a member's packet: from a member in its table, of its
// league, with only that member's own standing records and messages.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "exchange/league_config.h"
#include "exchange/packet.h"

namespace tovrak::exchange {

// A record held as a string (as packets hold them), as the bytes the record
// layouts decode.
inline std::span<const uint8_t> RecordBytes(std::string_view record) {
  return {reinterpret_cast<const uint8_t*>(record.data()), record.size()};
}

// The member at `address`, or the one whose BBS is `bbsName`; null when the
// table has none.
const LeagueMember* MemberAt(const LeagueConfig& config, const FtnAddress& address);
const LeagueMember* MemberNamed(const LeagueConfig& config, std::string_view bbsName);

// Why the hub refuses `packet`, or "" when it takes it.
std::string RefusalOf(const Packet& packet, const LeagueConfig& config);

}  // namespace tovrak::exchange
