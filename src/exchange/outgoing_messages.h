// The messages in TOVRAK.MSG waiting to leave this BBS: unread, written here,
// to a player of another BBS. Each gets its identity (this BBS's address and
// a number) stamped in place before it is packed, so an export killed before
// it marks them read sends them again under the same identity, and a receiver
// that holds it already skips it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "exchange/league_config.h"
#include "exchange/league_state.h"
#include "exchange/message_id.h"

namespace tovrak::exchange {

struct OutgoingMessage {
  int64_t slot = 0;   // its record in TOVRAK.MSG
  MessageId id;
  std::string bytes;  // the 991-byte record, stamped
};

// The outgoing messages, stamped in TOVRAK.MSG under the file's lock. New
// numbers are taken from `state` and saved in `config.workDir` first, so a
// number is never given twice.
std::vector<OutgoingMessage> StampOutgoingMessages(platform::Clock& clock, const LeagueConfig& config, LeagueState& state);

// Marks each message read (its slot free again) when its slot still holds it.
void MarkMessagesSent(platform::Clock& clock, const std::vector<OutgoingMessage>& messages);

}  // namespace tovrak::exchange
