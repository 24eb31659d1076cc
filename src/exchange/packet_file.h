// Reading a packet file from the inbound: its size is checked against its
// header's counts and the largest packet allowed before anything past the
// header is read, so a huge or damaged file costs neither time nor memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "exchange/packet.h"

namespace tovrak::exchange {

inline constexpr uint64_t kDefaultMaxPacketBytes = uint64_t{512} << 20;

struct PacketFile {
  std::optional<std::string> bytes;  // the whole file, to be decoded
  std::string bad;                   // why it is no packet to take (it goes to bad/), or ""
  std::string failure;               // why it could not be read now (it stays), or ""
};

PacketFile ReadPacketFile(const std::filesystem::path& path, uint64_t maxBytes);

// The header of the packet file at `path`, read alone; nothing when it cannot
// be read or is no packet's header.
std::optional<PacketHeader> ReadPacketHeader(const std::filesystem::path& path);

}  // namespace tovrak::exchange
