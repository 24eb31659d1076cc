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

// HMAC-SHA-256 of `bytes` under `key`.
PacketSignatureBytes SignBytes(const LeagueKey& key, std::string_view bytes);
// Whether `signature` is the one `key` makes of `bytes`, compared in
// constant time.
bool SignatureMatches(const LeagueKey& key, std::string_view bytes, const PacketSignatureBytes& signature);

// A random 64-bit value that is not 0 (epochs and message-number starts).
uint64_t RandomNonZero64();

}  // namespace tovrak::exchange
