// The hub's messages for this BBS's players added to the door's message file.
#pragma once

#include <filesystem>
#include <string>

#include "exchange/packet.h"

namespace tovrak::exchange {

struct MessagesApplied {
  int added = 0;
  int held = 0;     // already in the file by their identity
  int refused = 0;  // for another BBS, or without an identity
  int64_t cutBytes = 0;  // of a part record at the file's end, cut off first
};

// Under the message file's lock, a part of a record at its end (a write cut
// short by an older program) is cut off, then each message of the packet that is for a
// player of `bbsName` and not in TOVRAK.MSG yet by its identity is saved,
// waiting, into a free slot (a read message's) or after the last record.
MessagesApplied ApplyMessages(const std::filesystem::path& doorDir, const std::string& bbsName, const Packet& packet);

}  // namespace tovrak::exchange
