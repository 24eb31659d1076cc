#include "exchange/packet_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace tovrak::exchange {

namespace {

// How many standing records are read at a time.
constexpr uint64_t kRecordsAtATime = 256;

int OpenForReading(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
}

// Reads `size` bytes from `offset` into `out`: false on an error or an end too soon.
bool ReadFully(int fd, char* out, size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, out, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    size -= static_cast<size_t>(n);
    offset += n;
  }
  return true;
}

}  // namespace

PacketFile::PacketFile(const std::filesystem::path& path, uint64_t maxBytes) : fd_(OpenForReading(path)) {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
    failure_ = std::string("cannot open it: ") + std::strerror(errno);
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    bad_ = "not a regular file";
    return;
  }
  const auto size = static_cast<uint64_t>(info.st_size);
  if (size > maxBytes) {
    bad_ = std::to_string(size) + " bytes, more than the largest packet taken (" + std::to_string(maxBytes) + ")";
    return;
  }
  checked_ = CheckPacket(size, [this](uint64_t offset, char* out, size_t count) { return ReadAt(offset, out, count); });
  if (checked_.readFailed) failure_ = checked_.error + ": " + std::strerror(errno);
  else bad_ = checked_.error;
}

PacketFile::~PacketFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool PacketFile::ReadAt(uint64_t offset, char* out, size_t size) const {
  return ReadFully(fd_, out, size, static_cast<off_t>(offset));
}

bool PacketFile::ForEachStanding(const std::function<void(std::string_view record)>& each) const {
  const PacketCounts& counts = checked_.counts;
  std::string chunk;
  for (uint64_t done = 0; done < counts.standings;) {
    const uint64_t now = std::min(kRecordsAtATime, counts.standings - done);
    chunk.resize(now * kPacketStandingLength);
    if (!ReadAt(counts.StandingsAt() + done * kPacketStandingLength, chunk.data(), chunk.size())) return false;
    for (uint64_t i = 0; i < now; ++i) each(std::string_view(chunk).substr(i * kPacketStandingLength, kPacketStandingLength));
    done += now;
  }
  return true;
}

std::optional<Packet> PacketFile::ReadParts(bool withStandings) const {
  const PacketCounts& counts = checked_.counts;
  Packet packet{.header = checked_.header};
  const auto part = [&](uint64_t from, uint64_t size) -> std::optional<std::string> {
    std::string read(size, '\0');
    if (!ReadAt(from, read.data(), read.size())) return std::nullopt;
    return read;
  };
  if (counts.hasRecord1) packet.scoreToBeat = part(counts.Record1At(), kPacketStandingLength);
  if (withStandings && !ForEachStanding([&](std::string_view record) { packet.standings.emplace_back(record); })) {
    return std::nullopt;
  }
  const std::optional<std::string> messages = part(counts.MessagesAt(), counts.messages * kPacketMessageLength);
  const std::optional<std::string> tenBest = part(counts.TenBestAt(), counts.tenBestLength);
  if (!messages || !tenBest || (counts.hasRecord1 && !packet.scoreToBeat)) return std::nullopt;
  for (uint64_t i = 0; i < counts.messages; ++i) packet.messages.push_back(messages->substr(i * kPacketMessageLength, kPacketMessageLength));
  packet.tenBest = *tenBest;
  return packet;
}

std::optional<Packet> PacketFile::Read() const { return ReadParts(true); }
std::optional<Packet> PacketFile::ReadAllButStandings() const { return ReadParts(false); }

std::optional<PacketHeader> ReadPacketHeader(const std::filesystem::path& path) {
  const int fd = OpenForReading(path);
  if (fd < 0) return std::nullopt;
  std::string header(kPacketHeaderLength, '\0');
  const ssize_t got = ::pread(fd, header.data(), header.size(), 0);
  ::close(fd);
  if (got <= 0) return std::nullopt;
  header.resize(static_cast<size_t>(got));
  return DecodePacketHeader(header);
}

}  // namespace tovrak::exchange
