// Whether the hub takes a member's packet: from a member in its table, of its
// league, with only that member's own standing records and messages.
#pragma once

#include <string>
#include <string_view>

#include "exchange/league_config.h"
#include "exchange/packet.h"

namespace tovrak::exchange {

// A BBS name as the door compares them: upper-cased, trailing blanks removed.
std::string BbsKey(std::string_view bbsName);

// The member at `address`, or the one whose BBS is `bbsName`; null when the
// table has none.
const LeagueMember* MemberAt(const LeagueConfig& config, const FtnAddress& address);
const LeagueMember* MemberNamed(const LeagueConfig& config, std::string_view bbsName);

// Why the hub refuses `packet`, or "" when it takes it.
std::string RefusalOf(const Packet& packet, const LeagueConfig& config);

// Control bytes (0 to 31, 127) in the text a caller may see replaced by
// blanks: a standing record's names and fields, a message's names, dates,
// lines and subject. Counts, numbers and the message's identity are kept.
void BlankStandingControls(std::string& record);
void BlankMessageControls(std::string& record);

}  // namespace tovrak::exchange
