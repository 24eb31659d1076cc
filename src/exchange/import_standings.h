// The hub's standings applied to a member's league file TOVRAK.ISC and its
// ten-best list TOVRAK.T10.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/packet.h"
#include "exchange/packet_file.h"

namespace tovrak::exchange {

// A BBS's name as the door compares it: capitals, no trailing blanks.
std::string BbsKey(std::string_view bbs);

// The door's file `name` in `doorDir`, found whatever its case (the name as
// given when there is none yet).
std::string DoorFilePath(const std::filesystem::path& doorDir, const std::string& name);

// The hub's standings as a packet holds them: record 1, and its standing
// records handed over in order, a chunk at a time, so a league of any size
// is never held whole.
using StandingRecords = std::function<void(const std::function<void(std::string_view record)>& each)>;
struct HubStandings {
  std::optional<std::string> scoreToBeat;
  StandingRecords forEach;
};
// The standings of a packet held in memory.
HubStandings StandingsOf(const Packet& packet);
// The standings of a packet file, read as they are applied (a read error
// throws std::runtime_error); `scoreToBeat` its record 1.
HubStandings StandingsOf(const PacketFile& file, const std::optional<std::string>& scoreToBeat);

// Under the door's lock of the league file: record 1 from the packet, the
// records of other BBSes replaced by the packet's (control bytes blanked, a
// percentage put right), this BBS's own records left where and as the door
// keeps them; a new file renamed over the old one (its owner, group and mode
// kept), so that a kill leaves the old file or the new one. Safe to repeat
// after a kill. Returns how many records the hub's standings held.
uint64_t ApplyStandings(const std::filesystem::path& doorDir, const std::string& bbsName,
                        const HubStandings& standings);

// Replaces TOVRAK.T10 with the packet's ten-best list (a new file renamed
// over the old one).
void ApplyTenBest(const std::filesystem::path& doorDir, const Packet& packet);

}  // namespace tovrak::exchange
