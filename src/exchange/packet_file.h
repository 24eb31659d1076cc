// A packet file from the inbound or out/: its size is checked against its
// header's counts and the largest packet allowed before anything past the
// header is read, then the whole file is checked once as a stream (checksum,
// the digest its signatures cover); its records are read after, a few at a
// time, so a huge or damaged file costs neither time nor memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/packet.h"

namespace tovrak::exchange {

inline constexpr uint64_t kDefaultMaxPacketBytes = uint64_t{512} << 20;

class PacketFile {
 public:
  // Opens and checks the packet at `path`.
  PacketFile(const std::filesystem::path& path, uint64_t maxBytes);
  ~PacketFile();
  PacketFile(const PacketFile&) = delete;
  PacketFile& operator=(const PacketFile&) = delete;

  bool Good() const { return bad_.empty() && failure_.empty(); }
  const std::string& Bad() const { return bad_; }          // why it is no packet to take (it goes to bad/), or ""
  const std::string& Failure() const { return failure_; }  // why it could not be read now (it stays), or ""
  const CheckedPacket& Checked() const { return checked_; }
  const PacketHeader& Header() const { return checked_.header; }

  // Hands `each` the packet's standing records in order, a chunk at a time
  // (each record kPacketStandingLength bytes); false on a read error.
  bool ForEachStanding(const std::function<void(std::string_view record)>& each) const;
  // The packet with all its records in memory (for a member's export, a
  // messages packet, or a test); nothing on a read error.
  std::optional<Packet> Read() const;
  // The packet without its standing records (they are read with ForEachStanding).
  std::optional<Packet> ReadAllButStandings() const;

 private:
  bool ReadAt(uint64_t offset, char* out, size_t size) const;
  std::optional<Packet> ReadParts(bool withStandings) const;
  int fd_ = -1;
  std::string bad_;
  std::string failure_;
  CheckedPacket checked_;
};

// The header of the packet file at `path`, read alone; nothing when it cannot
// be read or is no packet's header.
std::optional<PacketHeader> ReadPacketHeader(const std::filesystem::path& path);

}  // namespace tovrak::exchange
