// What the records of a packet may hold: counts a player can have, a score
// that is a number, one record per player of a BBS. A percentage that does
// not follow from the counts is put right rather than refused.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "exchange/packet.h"

namespace tovrak::exchange {

// The standing records of a packet checked one at a time, in order: each
// player once per BBS, and a BBS's players together (as a member's export and
// the hub's standings have them), so it holds one BBS's names at a time.
class StandingsChecker {
 public:
  // Why `record` cannot be taken, naming the player and the field, or "".
  std::string Check(std::string_view record);

 private:
  std::string bbs_;                                // the BBS whose players come now
  std::set<std::string> names_;                    // its players so far
  std::set<std::string> done_;                     // the BBSes whose players came before
};

// Why record 1 (the score to beat) cannot be taken, or "".
std::string ScoreToBeatRefusal(std::string_view record);

// The record with the percentage its counts make, when it says another.
std::string WithRightPercentage(std::string_view record);

// Why the packet's records cannot be taken, naming the player and the field
// ("" when they can); corrects the percentages it keeps.
std::string RecordsRefusal(Packet& packet);

}  // namespace tovrak::exchange
