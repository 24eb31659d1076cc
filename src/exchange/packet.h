// The league's packets: one file, a fixed header, the records as they are
// stored in TOVRAK.ISC and TOVRAK.MSG, in version 2 a table of signatures
// (one per BBS the packet is for, each made with that BBS's league key over
// the header and the records), and a CRC-32 over everything before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ftn_address.h"
#include "exchange/league_key.h"

namespace tovrak::exchange {

// Version 1 packets are unsigned and carry no epoch; they are still written
// to, and taken from, a BBS that has not spoken version 2 yet.
inline constexpr int kUnsignedPacketVersion = 1;
inline constexpr int kPacketVersion = 2;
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
  uint64_t epoch = 0;      // the sender's epoch: chosen at random when its state is new (0 in version 1)
};

struct Packet {
  PacketHeader header;
  std::optional<std::string> scoreToBeat;  // record 1's 251 bytes (hub standings only)
  std::vector<std::string> standings;      // 251-byte standing records
  std::vector<std::string> messages;       // 991-byte message records
  std::string tenBest;                     // TOVRAK.T10's text (hub standings only)
};

// Who a version-2 packet is signed for, with the key that BBS shares.
struct PacketSigner {
  FtnAddress address;
  LeagueKey key;
};
struct PacketSignature {
  FtnAddress address;
  PacketSignatureBytes bytes;
};

// The packet's bytes; a version-2 packet is signed for every one of `signers`.
std::string EncodePacket(const Packet& packet, const std::vector<PacketSigner>& signers = {});

// The longest header's bytes (version 2), from which a packet's whole size is
// known; a version-1 header is shorter.
inline constexpr size_t kPacketHeaderLength = 107;
// The size a packet whose file starts with `header` (its first
// kPacketHeaderLength bytes, or all of a shorter file) must have, or why
// those bytes are no packet's header.
struct PacketSize {
  uint64_t bytes = 0;
  std::string error;
};
PacketSize PacketSizeFromHeader(std::string_view header);

// The header at the start of `bytes` (a packet's first kPacketHeaderLength
// bytes, or all of a shorter file), or nothing when they are no header.
std::optional<PacketHeader> DecodePacketHeader(std::string_view bytes);

// The packet in `bytes`, or why it cannot be used (wrong magic, version,
// size or checksum, a record of the wrong length) in `error`.
struct DecodedPacket {
  std::optional<Packet> packet;
  std::string error;
  std::vector<PacketSignature> signatures;  // version 2: the table, in its order
};
DecodedPacket DecodePacket(std::string_view bytes);

// Whether the packet in `bytes` (decoded as `decoded`) carries a signature
// for `address` made with `key`.
bool SignedFor(std::string_view bytes, const DecodedPacket& decoded, const FtnAddress& address, const LeagueKey& key);

// A file name unique per sender and sequence, made only of the address's
// numbers, the sequence and the kind: "z-net-node-point-seq-kind.tlp".
std::string PacketFileName(const PacketHeader& header);

}  // namespace tovrak::exchange
