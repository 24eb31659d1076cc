// The hub's standings applied to a member's league file TOVRAK.ISC and its
// ten-best list TOVRAK.T10.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "exchange/packet.h"

namespace tovrak::exchange {

// A BBS's name as the door compares it: capitals, no trailing blanks.
std::string BbsKey(std::string_view bbs);

// The door's file `name` in `doorDir`, found whatever its case (the name as
// given when there is none yet).
std::string DoorFilePath(const std::filesystem::path& doorDir, const std::string& name);

// Under the door's lock of the league file: record 1 from the packet, the
// records of other BBSes replaced by the packet's, this BBS's own records
// left where and as the door keeps them; a new file renamed over the old one
// (its owner, group and mode kept), so that a kill leaves the old file or
// the new one. Safe to repeat after a kill.
void ApplyStandings(const std::filesystem::path& doorDir, const std::string& bbsName, const Packet& packet);

// Replaces TOVRAK.T10 with the packet's ten-best list (a new file renamed
// over the old one).
void ApplyTenBest(const std::filesystem::path& doorDir, const Packet& packet);

}  // namespace tovrak::exchange
