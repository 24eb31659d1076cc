// A league message's identity, kept in the reserved bytes at offset 692 of its
// record in TOVRAK.MSG: the BBS that first sent it (its FTN address) and that
// BBS's number for it. An import or a hub that sees a message again by its
// identity skips it, so a repeated step never doubles a message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/ftn_address.h"

namespace tovrak::exchange {

struct MessageId {
  FtnAddress origin;
  uint32_t number = 0;
  auto operator<=>(const MessageId&) const = default;
};

// The identity stamped in a 991-byte message record, if any.
std::optional<MessageId> ReadMessageId(std::string_view record);
// Stamps `id` into the record's reserved area (the rest of the record unchanged).
void StampMessageId(std::string& record, const MessageId& id);

}  // namespace tovrak::exchange
