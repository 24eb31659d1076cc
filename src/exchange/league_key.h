// A league key: 32 random bytes a member shares with the hub alone ("Key" on
// the member, "MemberKey ADDRESS HEX" on the hub), written as 64 hex digits.
// Packets carry HMAC-SHA-256 signatures made with it, so a member can speak
// only for itself and only the hub can speak to a member.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrak::exchange {

inline constexpr size_t kLeagueKeyBytes = 32;
inline constexpr size_t kSignatureBytes = 32;

using LeagueKey = std::array<uint8_t, kLeagueKeyBytes>;
using PacketSignatureBytes = std::array<uint8_t, kSignatureBytes>;

// The key written as `hex` (64 hex digits, either case), or nothing.
std::optional<LeagueKey> ParseLeagueKey(std::string_view hex);
std::string KeyHex(const LeagueKey& key);
// A new key from the system's random source; throws std::runtime_error when
// none can be had.
LeagueKey NewLeagueKey();

// The SHA-256 of a packet's header and body, taken as its bytes go by: one
// pass over a packet of any size, however many BBSes it is signed for.
using PacketDigest = std::array<uint8_t, 32>;
class PacketHasher {
 public:
  PacketHasher();
  ~PacketHasher();
  PacketHasher(const PacketHasher&) = delete;
  PacketHasher& operator=(const PacketHasher&) = delete;
  void Add(std::string_view bytes);
  PacketDigest Finish();

 private:
  struct State;
  State* state_;
};

// A packet's signature for one BBS: the HMAC-SHA-256, under the key that BBS
// shares, of the SHA-256 of the packet's header and body.
PacketSignatureBytes SignDigest(const LeagueKey& key, const PacketDigest& digest);
// Whether `signature` is the one `key` makes of `digest`, compared in
// constant time.
bool SignatureMatches(const LeagueKey& key, const PacketDigest& digest, const PacketSignatureBytes& signature);

// A random 64-bit value that is not 0 (epochs and message-number starts).
uint64_t RandomNonZero64();

}  // namespace tovrak::exchange
