// What the records of a packet may hold: counts a player can have, a score
// that is a number, one record per player of a BBS. A percentage that does
// not follow from the counts is put right rather than refused.
#pragma once

#include <string>

#include "exchange/packet.h"

namespace tovrak::exchange {

// Why the packet's records cannot be taken, naming the player and the field
// ("" when they can); corrects the percentages it keeps.
std::string RecordsRefusal(Packet& packet);

}  // namespace tovrak::exchange
