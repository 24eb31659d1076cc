// The league's packets: one file, a fixed header, the records as they are
// stored in TOVRAK.ISC and TOVRAK.MSG, in version 2 a table of signatures
// (one per BBS the packet is for, each made with that BBS's league key over
// the SHA-256 of the header and the records), and a CRC-32 over everything
// before it. Written and read as a stream, so a packet of any size costs
// little memory.
#pragma once

#include <cstdint>
#include <functional>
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
inline constexpr size_t kPacketStandingLength = 251;
inline constexpr size_t kPacketMessageLength = 991;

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

// What a packet's body holds, as its header counts it; where each part is.
struct PacketCounts {
  int version = kPacketVersion;
  bool hasRecord1 = false;
  uint64_t standings = 0;
  uint64_t messages = 0;
  uint64_t tenBestLength = 0;
  uint64_t signatures = 0;
  uint64_t HeaderLength() const;
  uint64_t Record1At() const { return HeaderLength(); }
  uint64_t StandingsAt() const;
  uint64_t MessagesAt() const { return StandingsAt() + standings * kPacketStandingLength; }
  uint64_t TenBestAt() const { return MessagesAt() + messages * kPacketMessageLength; }
  uint64_t SignedSize() const { return TenBestAt() + tenBestLength; }  // header and body
  uint64_t TotalSize() const;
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

// Writes a packet to `sink` part by part: the header at once, then each
// body part in order (record 1, the standing records, the message records,
// the ten-best text), then Finish with the signatures and the checksum.
class PacketEncoder {
 public:
  using Sink = std::function<void(std::string_view)>;
  PacketEncoder(Sink sink, const PacketHeader& header, const PacketCounts& counts);
  void Add(std::string_view bytes);
  // `signers` for a version-2 packet (as many as the counts said).
  void Finish(const std::vector<PacketSigner>& signers);

 private:
  void Put(std::string_view bytes, bool isSigned);
  Sink sink_;
  bool signs_;
  PacketHasher hasher_;
  uint32_t crc_ = 0;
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
// Why a packet of `size` bytes is not the `expected` size its header's counts
// make ("cut short: ..." or "longer than its header says: ..."), or "".
std::string SizeMismatch(uint64_t size, uint64_t expected);

// The header at the start of `bytes` (a packet's first kPacketHeaderLength
// bytes, or all of a shorter file), or nothing when they are no header.
std::optional<PacketHeader> DecodePacketHeader(std::string_view bytes);

// A packet checked whole without being held: its size against its counts,
// its checksum, its kind against what it carries; the SHA-256 its signatures
// cover, and their table. `read` gives `size` bytes at an offset (false on a
// read error).
using ReadPacketBytes = std::function<bool(uint64_t offset, char* out, size_t size)>;
struct CheckedPacket {
  PacketHeader header;
  PacketCounts counts;
  PacketDigest digest{};
  std::vector<PacketSignature> signatures;  // version 2: the table, in its order
  std::string error;                        // why it cannot be used, or ""
  bool readFailed = false;                  // the error is a read error, not the packet's
};
CheckedPacket CheckPacket(uint64_t size, const ReadPacketBytes& read);

// Whether a checked packet carries a signature for `address` made with `key`.
bool SignedFor(const CheckedPacket& checked, const FtnAddress& address, const LeagueKey& key);

// The packet in `bytes`, or why it cannot be used (wrong magic, version,
// size or checksum, a record of the wrong length) in `error`.
struct DecodedPacket {
  std::optional<Packet> packet;
  std::string error;
  CheckedPacket checked;
};
DecodedPacket DecodePacket(std::string_view bytes);

// A file name unique per sender and sequence, made only of the address's
// numbers, the sequence and the kind: "z-net-node-point-seq-kind.tlp".
std::string PacketFileName(const PacketHeader& header);

}  // namespace tovrak::exchange
