// The league's packets: one file, a fixed header, the records as they are
// stored in TOVRAK.ISC and TOVRAK.MSG, and a CRC-32 over everything before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ftn_address.h"

namespace tovrak::exchange {

inline constexpr int kPacketVersion = 1;
inline constexpr std::string_view kPacketExtension = ".tlp";

enum class PacketKind : uint8_t {
  kMemberExport = 1,  // a member's own standing records and its outgoing messages
  kHubStandings = 2,  // the whole league, record 1 and the ten-best list
  kHubMessages = 3,   // the messages for one member's players
};

struct PacketHeader {
  int version = kPacketVersion;
  PacketKind kind = PacketKind::kMemberExport;
  std::string leagueCode;  // 2 characters
  FtnAddress sender;
  std::string senderBbs;   // up to 35 characters
  uint32_t sequence = 0;   // per sender, from 1, one higher for every packet it writes
  int64_t createdAt = 0;   // seconds since 1970, UTC
};

struct Packet {
  PacketHeader header;
  std::optional<std::string> scoreToBeat;  // record 1's 251 bytes (hub standings only)
  std::vector<std::string> standings;      // 251-byte standing records
  std::vector<std::string> messages;       // 991-byte message records
  std::string tenBest;                     // TOVRAK.T10's text (hub standings only)
};

std::string EncodePacket(const Packet& packet);

// The header's bytes, from which a packet's whole size is known.
inline constexpr size_t kPacketHeaderLength = 97;
// The size a packet whose file starts with `header` (kPacketHeaderLength
// bytes) must have, or why those bytes are no packet's header.
struct PacketSize {
  uint64_t bytes = 0;
  std::string error;
};
PacketSize PacketSizeFromHeader(std::string_view header);
// Why a packet of `size` bytes is not the `expected` size its header's counts
// make ("cut short: ..." or "longer than its header says: ..."), or "".
std::string SizeMismatch(uint64_t size, uint64_t expected);

// The packet in `bytes`, or why it cannot be used (wrong magic, version,
// size or checksum, a record of the wrong length) in `error`.
struct DecodedPacket {
  std::optional<Packet> packet;
  std::string error;
};
DecodedPacket DecodePacket(std::string_view bytes);

// A file name unique per sender and sequence, made only of the address's
// numbers, the sequence and the kind: "z-net-node-point-seq-kind.tlp".
std::string PacketFileName(const PacketHeader& header);

}  // namespace tovrak::exchange
