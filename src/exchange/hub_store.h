// What the hub keeps between runs in its work folder ("hub.dat"): each
// member's standing records as last received, the messages waiting to go to
// each member, and the highest message number received from each BBS (a
// message numbered at or below it was received before). Written to a new file
// and renamed over the old one, so a kill leaves the old store or the new.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exchange/ftn_address.h"

namespace tovrak::exchange {

struct HubStore {
  std::map<FtnAddress, std::vector<std::string>> standings;  // by member: 251-byte records
  std::map<FtnAddress, std::vector<std::string>> mail;       // by receiving member: 991-byte records
  std::map<FtnAddress, uint32_t> lastMessage;                // by the BBS that first sent them
};

inline constexpr const char* kHubStoreName = "hub.dat";

// The store in `workDir` (an empty one when there is none yet). Throws
// std::runtime_error for a store that is not whole.
HubStore LoadHubStore(const std::filesystem::path& workDir);
void SaveHubStore(const std::filesystem::path& workDir, const HubStore& store);

// Hands each member's standing records in `workDir`'s store to `visit`, a
// member at a time, reading only the standings section at the store's front:
// a big league is never held whole. Nothing is visited without a store.
// Throws std::runtime_error for a section that is not whole.
void ForEachHubStandings(const std::filesystem::path& workDir,
                         const std::function<void(const FtnAddress&, const std::vector<std::string>&)>& visit);

}  // namespace tovrak::exchange
