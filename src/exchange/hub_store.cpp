#include "exchange/hub_store.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include "exchange/durable_file.h"
#include "league/standing_record.h"
#include "messages/message_record.h"

namespace tovrak::exchange {

namespace {

// The first version's store had no epochs beside its message numbers.
constexpr std::string_view kMagicV1 = "TOVRAKHB";
constexpr std::string_view kMagic = "TOVRAKH2";

void PutU64(std::string& out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutAddress(std::string& out, const FtnAddress& address) {
  for (const int part : {address.zone, address.net, address.node, address.point}) {
    out.push_back(static_cast<char>(part & 0xFF));
    out.push_back(static_cast<char>((part >> 8) & 0xFF));
  }
}

void PutGroups(std::string& out, const std::map<FtnAddress, std::vector<std::string>>& groups) {
  PutU32(out, static_cast<uint32_t>(groups.size()));
  for (const auto& [address, records] : groups) {
    PutAddress(out, address);
    PutU32(out, static_cast<uint32_t>(records.size()));
    for (const std::string& record : records) out += record;
  }
}

// Reads the store's bytes front to back; a read past the end means the
// store is not whole.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::string_view Take(size_t count) {
    if (bytes_.size() - at_ < count) throw std::runtime_error("the hub's store hub.dat is cut short");
    const std::string_view taken = bytes_.substr(at_, count);
    at_ += count;
    return taken;
  }
  uint32_t U32() {
    const std::string_view bytes = Take(4);
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
  }
  uint64_t U64() {
    const uint64_t low = U32();
    return low | (uint64_t{U32()} << 32);
  }
  FtnAddress Address() {
    const std::string_view bytes = Take(8);
    const auto part = [&](size_t i) {
      return static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    };
    return {part(0), part(1), part(2), part(3)};
  }
  std::map<FtnAddress, std::vector<std::string>> Groups(size_t recordLength) {
    std::map<FtnAddress, std::vector<std::string>> groups;
    for (uint32_t group = U32(); group > 0; --group) {
      std::vector<std::string>& records = groups[Address()];
      for (uint32_t count = U32(); count > 0; --count) records.emplace_back(Take(recordLength));
    }
    return groups;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace

HubStore LoadHubStore(const std::filesystem::path& workDir) {
  const std::optional<std::string> bytes = ReadWholeFile(workDir / kHubStoreName);
  if (!bytes) return {};
  Reader reader(*bytes);
  const std::string_view magic = reader.Take(kMagic.size());
  if (magic != kMagic && magic != kMagicV1) throw std::runtime_error("hub.dat is not the hub's store");
  HubStore store;
  store.fromVersion1 = magic == kMagicV1;
  store.standings = reader.Groups(kStandingRecordLength);
  store.mail = reader.Groups(kMessageRecordLength);
  for (uint32_t count = reader.U32(); count > 0; --count) {
    MessageSource source{reader.Address()};
    if (!store.fromVersion1) source.epoch = reader.U64();
    store.lastMessage[source] = reader.U32();
  }
  if (!reader.AtEnd()) throw std::runtime_error("hub.dat goes on past its end");
  return store;
}

void SaveHubStore(const std::filesystem::path& workDir, const HubStore& store) {
  std::string out(kMagic);
  PutGroups(out, store.standings);
  PutGroups(out, store.mail);
  PutU32(out, static_cast<uint32_t>(store.lastMessage.size()));
  for (const auto& [source, number] : store.lastMessage) {
    PutAddress(out, source.origin);
    PutU64(out, source.epoch);
    PutU32(out, number);
  }
  WriteFileReplacing(workDir / kHubStoreName, out);
}

}  // namespace tovrak::exchange
