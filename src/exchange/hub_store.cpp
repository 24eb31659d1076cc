#include "exchange/hub_store.h"

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "exchange/durable_file.h"
#include "league/standing_record.h"
#include "messages/message_record.h"

namespace tovrak::exchange {

namespace {

constexpr std::string_view kMagic = "TOVRAKHB";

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

// The store's file read a piece at a time, each piece checked against what
// is left, so a damaged count never asks for more than the file holds.
class StorePieces {
 public:
  explicit StorePieces(const std::filesystem::path& path) : file_(path, std::ios::binary) {
    std::error_code error;
    left_ = file_ ? std::filesystem::file_size(path, error) : 0;
    if (error) left_ = 0;
  }
  bool Open() const { return static_cast<bool>(file_); }
  uint64_t Left() const { return left_; }
  std::string Next(uint64_t count) {
    if (count > left_) throw std::runtime_error("the hub's store hub.dat is cut short");
    std::string bytes(count, '\0');
    if (!file_.read(bytes.data(), static_cast<std::streamsize>(count))) {
      throw std::runtime_error("the hub's store hub.dat cannot be read");
    }
    left_ -= count;
    return bytes;
  }

 private:
  std::ifstream file_;
  uint64_t left_ = 0;
};

}  // namespace

void ForEachHubStandings(const std::filesystem::path& workDir,
                         const std::function<void(const FtnAddress&, const std::vector<std::string>&)>& visit) {
  StorePieces pieces(workDir / kHubStoreName);
  if (!pieces.Open()) return;
  if (pieces.Next(kMagic.size()) != kMagic) throw std::runtime_error("hub.dat is not the hub's store");
  for (uint32_t group = Reader(pieces.Next(4)).U32(); group > 0; --group) {
    const std::string head = pieces.Next(12);
    Reader headReader(head);
    const FtnAddress address = headReader.Address();
    const uint32_t count = headReader.U32();
    if (count > pieces.Left() / kStandingRecordLength) throw std::runtime_error("the hub's store hub.dat is cut short");
    const std::string bytes = pieces.Next(uint64_t{count} * kStandingRecordLength);
    Reader records(bytes);
    std::vector<std::string> standings;
    standings.reserve(count);
    for (uint32_t i = 0; i < count; ++i) standings.emplace_back(records.Take(kStandingRecordLength));
    visit(address, standings);
  }
}

HubStore LoadHubStore(const std::filesystem::path& workDir) {
  const std::optional<std::string> bytes = ReadWholeFile(workDir / kHubStoreName);
  if (!bytes) return {};
  Reader reader(*bytes);
  if (reader.Take(kMagic.size()) != kMagic) throw std::runtime_error("hub.dat is not the hub's store");
  HubStore store;
  store.standings = reader.Groups(kStandingRecordLength);
  store.mail = reader.Groups(kMessageRecordLength);
  for (uint32_t count = reader.U32(); count > 0; --count) {
    const FtnAddress origin = reader.Address();
    store.lastMessage[origin] = reader.U32();
  }
  if (!reader.AtEnd()) throw std::runtime_error("hub.dat goes on past its end");
  return store;
}

void SaveHubStore(const std::filesystem::path& workDir, const HubStore& store) {
  std::string out(kMagic);
  PutGroups(out, store.standings);
  PutGroups(out, store.mail);
  PutU32(out, static_cast<uint32_t>(store.lastMessage.size()));
  for (const auto& [origin, number] : store.lastMessage) {
    PutAddress(out, origin);
    PutU32(out, number);
  }
  WriteFileReplacing(workDir / kHubStoreName, out);
}

}  // namespace tovrak::exchange
