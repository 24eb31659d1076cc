// What the hub keeps between runs in its work folder ("hub.dat"): each
// member's standing records as last received, the messages waiting to go to
// each member, and the highest message number received from each BBS in
// each of its epochs (a message numbered at or below it was received before).
// Written to a new file and renamed over the old one, so a kill leaves the
// old store or the new. The standing records, the league's bulk, are never
// held in memory: the store knows where each member's are (in hub.dat, or in
// the round's spool for a member whose packet was taken this round) and
// copies them from there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ftn_address.h"

namespace tovrak::exchange {

// Where one member's standing records are: `count` records from `offset` of `file`.
struct StandingsSource {
  std::filesystem::path file;
  uint64_t offset = 0;
  uint64_t count = 0;
};

// Hands `each` the source's records in order, a chunk at a time. Throws
// std::runtime_error when they cannot be read.
void ForEachRecord(const StandingsSource& source, const std::function<void(std::string_view record)>& each);

// A BBS that first sent messages, in one of its epochs (0: unsigned packets).
struct MessageSource {
  FtnAddress origin;
  uint64_t epoch = 0;
  auto operator<=>(const MessageSource&) const = default;
};

struct HubStore {
  std::map<FtnAddress, StandingsSource> standings;       // by member
  std::map<FtnAddress, std::vector<std::string>> mail;   // by receiving member: 991-byte records
  std::map<MessageSource, uint32_t> lastMessage;
  bool fromVersion1 = false;  // loaded from the first version's store (its numbers count as epoch 0)
};

inline constexpr const char* kHubStoreName = "hub.dat";

// The standing records a round takes in, kept in a file of the work folder
// ("hub.spool", readable by its owner only) until the store is saved.
class StandingsSpool {
 public:
  explicit StandingsSpool(const std::filesystem::path& workDir);
  ~StandingsSpool();
  StandingsSpool(const StandingsSpool&) = delete;
  StandingsSpool& operator=(const StandingsSpool&) = delete;
  // Appends the records; where they are now.
  StandingsSource Add(const std::vector<std::string>& records);

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  uint64_t size_ = 0;
};

// The store in `workDir` (an empty one when there is none yet). Throws
// std::runtime_error for a store that is not whole.
HubStore LoadHubStore(const std::filesystem::path& workDir);
// Writes the store as the new hub.dat, its records copied from where they are.
void SaveHubStore(const std::filesystem::path& workDir, const HubStore& store);

// Hands each member's standing records in `workDir`'s store to `visit`, a
// member at a time, reading only the standings section at the store's front:
// a big league is never held whole. Nothing is visited without a store.
// Throws std::runtime_error for a section that is not whole.
void ForEachHubStandings(const std::filesystem::path& workDir,
                         const std::function<void(const FtnAddress&, const std::vector<std::string>&)>& visit);

}  // namespace tovrak::exchange
