// What the hub keeps between runs in its work folder ("hub.dat"): each
// member's standing records as last received, the messages waiting to go to
// each member, and the highest message number received from each BBS in
// each of its epochs (a message numbered at or below it was received before). Written to a new file
// and renamed over the old one, so a kill leaves the old store or the new.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exchange/ftn_address.h"

namespace tovrak::exchange {

// A BBS that first sent messages, in one of its epochs (0: unsigned packets).
struct MessageSource {
  FtnAddress origin;
  uint64_t epoch = 0;
  auto operator<=>(const MessageSource&) const = default;
};

struct HubStore {
  std::map<FtnAddress, std::vector<std::string>> standings;  // by member: 251-byte records
  std::map<FtnAddress, std::vector<std::string>> mail;       // by receiving member: 991-byte records
  std::map<MessageSource, uint32_t> lastMessage;
  bool fromVersion1 = false;  // loaded from the first version's store (its numbers count as epoch 0)
};

inline constexpr const char* kHubStoreName = "hub.dat";

// The store in `workDir` (an empty one when there is none yet). Throws
// std::runtime_error for a store that is not whole.
HubStore LoadHubStore(const std::filesystem::path& workDir);
void SaveHubStore(const std::filesystem::path& workDir, const HubStore& store);

}  // namespace tovrak::exchange
