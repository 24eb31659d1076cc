/*
 * Reads and writes hub.dat, a little-endian binary file laid out as: magic; standings groups of
 * address, count and fixed-length records; mail groups of address, count and message records; then
 * last-message entries of address, epoch (absent in the first version) and number. Loading reads
 * everything except the standing records, which it skips and remembers as StandingsSources of
 * file, offset and count. ForEachRecord later reads those records with pread, 256 at a time, and
 * saving copies each source's records from whichever file it names, hub.dat or the spool, into the
 * new store.
 */
#include "exchange/hub_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "exchange/durable_file.h"
#include "formats/league/standing_record.h"
#include "formats/messages/message_record.h"
#include "platform/fault.h"

namespace tovrak::exchange {

namespace {

// The first version's store had no epochs beside its message numbers.
constexpr std::string_view kMagicV1 = "TOVRAKHB";
// It is the same length as kMagicV1, so a single Take reads either magic.
constexpr std::string_view kMagic = "TOVRAKH2";
constexpr const char* kSpoolName = "hub.spool";
// How many records are copied at a time.
constexpr uint64_t kRecordsAtATime = 256;

// Lowest byte first; for example, 0x01020304 is written as 04 03 02 01.
void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutU64(std::string& out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Each of the four parts takes two bytes, low byte first, so only the low 16 bits of each part are
// kept.
void PutAddress(std::string& out, const FtnAddress& address) {
  for (const int part : {address.zone, address.net, address.node, address.point}) {
    out.push_back(static_cast<char>(part & 0xFF));
    out.push_back(static_cast<char>((part >> 8) & 0xFF));
  }
}

// Reads the store front to back, skipping the standing records; a read past
// the end means the store is not whole.
class Reader {
 public:
  Reader(const std::filesystem::path& path, uint64_t size) : in_(path, std::ios::binary), size_(size) {}

  std::string Take(uint64_t count) {
    // Checking before allocating stops a corrupt count from asking for a huge string.
    Need(count);
    std::string taken(count, '\0');
    if (!in_.read(taken.data(), static_cast<std::streamsize>(count))) throw std::runtime_error("cannot read hub.dat");
    at_ += count;
    return taken;
  }
  uint64_t Skip(uint64_t count) {
    Need(count);
    const uint64_t from = at_;
    at_ += count;
    // The skipped bytes are never read; the returned starting offset becomes the StandingsSource
    // offset for those records.
    in_.seekg(static_cast<std::streamoff>(at_));
    return from;
  }
  uint32_t U32() {
    const std::string bytes = Take(4);
    uint32_t value = 0;
    // Built from the highest byte down, mirroring PutU32's lowest-first order.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
  }
  uint64_t U64() {
    const uint64_t low = U32();
    // The low word comes first, as PutU64 writes it.
    return low | (uint64_t{U32()} << 32);
  }
  FtnAddress Address() {
    const std::string bytes = Take(8);
    const auto part = [&](size_t i) {
      return static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    };
    return {part(0), part(1), part(2), part(3)};
  }
  bool AtEnd() const { return at_ == size_; }

 private:
  void Need(uint64_t count) const {
    // Every advance passes through Need first, so at_ never exceeds size_ and the subtraction
    // cannot wrap.
    if (size_ - at_ < count) throw std::runtime_error("the hub's store hub.dat is cut short");
  }
  std::ifstream in_;
  uint64_t size_;
  uint64_t at_ = 0;
};

std::map<FtnAddress, StandingsSource> StandingGroups(Reader& reader, const std::filesystem::path& path) {
  std::map<FtnAddress, StandingsSource> groups;
  for (uint32_t group = reader.U32(); group > 0; --group) {
    const FtnAddress address = reader.Address();
    const uint32_t count = reader.U32();
    // The count is widened to 64 bits before multiplying, so a large count cannot overflow 32
    // bits. A repeated address replaces the earlier entry.
    groups[address] = {path, reader.Skip(uint64_t{count} * kStandingRecordLength), count};
  }
  return groups;
}

std::map<FtnAddress, std::vector<std::string>> MailGroups(Reader& reader) {
  std::map<FtnAddress, std::vector<std::string>> groups;
  for (uint32_t group = reader.U32(); group > 0; --group) {
    // A repeated address appends to the same member's list.
    std::vector<std::string>& records = groups[reader.Address()];
    for (uint32_t count = reader.U32(); count > 0; --count) records.push_back(reader.Take(kMessageRecordLength));
  }
  return groups;
}

[[noreturn]] void Failed(const std::string& what, const std::filesystem::path& path) {
  platform::ThrowErrno(errno, 0, what + " " + path.string());
}

}  // namespace

void ForEachRecord(const StandingsSource& source, const std::function<void(std::string_view record)>& each) {
  // Each call opens the file itself, so sources in hub.dat and in the spool are read the same way.
  const int fd = ::open(source.file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Failed("cannot open", source.file);
  std::string chunk;
  for (uint64_t done = 0; done < source.count;) {
    // For example, 600 records are read as chunks of 256, 256 and 88.
    const uint64_t now = std::min(kRecordsAtATime, source.count - done);
    chunk.resize(now * kStandingRecordLength);
    const off_t at = static_cast<off_t>(source.offset + done * kStandingRecordLength);
    if (::pread(fd, chunk.data(), chunk.size(), at) != static_cast<ssize_t>(chunk.size())) {
      ::close(fd);
      throw std::runtime_error("cannot read the standing records in " + source.file.string());
    }
    // Each view points into `chunk` and is valid only during the call; a caller that keeps a
    // record must copy it, as ForEachHubStandings does.
    for (uint64_t i = 0; i < now; ++i) each(std::string_view(chunk).substr(i * kStandingRecordLength, kStandingRecordLength));
    done += now;
  }
  ::close(fd);
}

StandingsSpool::StandingsSpool(const std::filesystem::path& workDir) : path_(workDir / kSpoolName) {
  // O_TRUNC discards a spool left by an earlier run; mode 0600 limits access to the owner.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd_ < 0) Failed("cannot create", path_);
}

// Unlinking here invalidates every source that points into the spool, so the store has to be saved
// while the spool is still alive.
StandingsSpool::~StandingsSpool() {
  ::close(fd_);
  ::unlink(path_.c_str());
}

StandingsSource StandingsSpool::Add(const std::vector<std::string>& records) {
  // The offset is the spool's size before this append; the records follow back to back in the
  // given order.
  const StandingsSource source{path_, size_, records.size()};
  std::string bytes;
  for (const std::string& record : records) bytes += record;
  WriteAllTo(fd_, bytes, path_);
  size_ += bytes.size();
  return source;
}

HubStore LoadHubStore(const std::filesystem::path& workDir) {
  const std::filesystem::path path = workDir / kHubStoreName;
  std::error_code missing;
  const uint64_t size = std::filesystem::file_size(path, missing);
  // Any error from file_size, not only a missing file, yields an empty store.
  if (missing) return {};
  Reader reader(path, size);
  const std::string magic = reader.Take(kMagic.size());
  if (magic != kMagic && magic != kMagicV1) throw std::runtime_error("hub.dat is not the hub's store");
  HubStore store;
  store.fromVersion1 = magic == kMagicV1;
  store.standings = StandingGroups(reader, path);
  store.mail = MailGroups(reader);
  for (uint32_t count = reader.U32(); count > 0; --count) {
    MessageSource source{reader.Address()};
    // First-version entries keep epoch 0.
    if (!store.fromVersion1) source.epoch = reader.U64();
    store.lastMessage[source] = reader.U32();
  }
  // Bytes left after the last entry are refused.
  if (!reader.AtEnd()) throw std::runtime_error("hub.dat goes on past its end");
  return store;
}

void SaveHubStore(const std::filesystem::path& workDir, const HubStore& store) {
  ReplaceFile(workDir / kHubStoreName, [&store](const FileSink& put) {
    // The current magic is always written, so saving a first-version store turns it into the
    // current layout, with epoch 0 for its old entries.
    std::string out(kMagic);
    PutU32(out, static_cast<uint32_t>(store.standings.size()));
    for (const auto& [address, source] : store.standings) {
      PutAddress(out, address);
      PutU32(out, static_cast<uint32_t>(source.count));
      // The group header goes to the sink before the group's records are streamed after it, which
      // keeps the layout in order.
      put(out);
      out.clear();
      ForEachRecord(source, put);
    }
    PutU32(out, static_cast<uint32_t>(store.mail.size()));
    for (const auto& [address, records] : store.mail) {
      PutAddress(out, address);
      PutU32(out, static_cast<uint32_t>(records.size()));
      for (const std::string& record : records) out += record;
    }
    PutU32(out, static_cast<uint32_t>(store.lastMessage.size()));
    for (const auto& [source, number] : store.lastMessage) {
      PutAddress(out, source.origin);
      PutU64(out, source.epoch);
      PutU32(out, number);
    }
    put(out);
  });
}

void ForEachHubStandings(const std::filesystem::path& workDir,
                         const std::function<void(const FtnAddress&, const std::vector<std::string>&)>& visit) {
  // Each member's records are copied into strings one member at a time, and each vector is freed
  // before the next member is read.
  for (const auto& [address, source] : LoadHubStore(workDir).standings) {
    std::vector<std::string> standings;
    standings.reserve(source.count);
    ForEachRecord(source, [&standings](std::string_view record) { standings.emplace_back(record); });
    visit(address, standings);
  }
}

}  // namespace tovrak::exchange
