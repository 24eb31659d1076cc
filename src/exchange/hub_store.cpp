#include "exchange/hub_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <system_error>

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

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

}  // namespace

void WriteFileDurably(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path temporary = path.string() + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowErrno("cannot write", temporary);
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      ::close(fd);
      ThrowErrno("cannot write", temporary);
    }
    done += static_cast<size_t>(wrote);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) ThrowErrno("cannot write", temporary);
  std::filesystem::rename(temporary, path);
}

HubStore LoadHubStore(const std::filesystem::path& workDir) {
  std::ifstream in(workDir / kHubStoreName, std::ios::binary);
  if (!in) return {};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Reader reader(bytes);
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
  WriteFileDurably(workDir / kHubStoreName, out);
}

}  // namespace tovrak::exchange
