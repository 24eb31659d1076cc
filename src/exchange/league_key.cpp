/*
 * Turns league keys to and from hex, and draws random keys and values from OpenSSL's RAND_bytes.
 * PacketHasher feeds bytes into a SHA-256 context, kept behind a pointer, until Finish; SignDigest
 * then takes the HMAC-SHA-256 of that digest under a key. SignatureMatches recomputes the
 * signature and compares it with CRYPTO_memcmp.
 */
#include "exchange/league_key.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace tovrak::exchange {

namespace {

// -1 marks any character that is not a hex digit of either case.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void RandomBytes(uint8_t* out, size_t count) {
  if (RAND_bytes(out, static_cast<int>(count)) != 1) throw std::runtime_error("the system gives no random bytes");
}

}  // namespace

std::optional<LeagueKey> ParseLeagueKey(std::string_view hex) {
  if (hex.size() != 2 * kLeagueKeyBytes) return std::nullopt;
  LeagueKey key{};
  for (size_t i = 0; i < key.size(); ++i) {
    const int high = HexDigit(hex[2 * i]);
    const int low = HexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits per byte, high digit first: "a5" gives 10 * 16 + 5 = 165.
    key[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return key;
}

std::string KeyHex(const LeagueKey& key) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const uint8_t byte : key) {
    // Always lower case, and ParseLeagueKey reads it back.
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
  }
  return hex;
}

LeagueKey NewLeagueKey() {
  LeagueKey key{};
  RandomBytes(key.data(), key.size());
  return key;
}

struct PacketHasher::State {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
};

PacketHasher::PacketHasher() : state_(new State) {
  if (state_->context == nullptr || EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr) != 1) {
    // The destructor does not run after the constructor throws, so the context and State are freed
    // here. EVP_MD_CTX_free accepts a null context.
    EVP_MD_CTX_free(state_->context);
    delete state_;
    throw std::runtime_error("SHA-256 is not available");
  }
}

PacketHasher::~PacketHasher() {
  EVP_MD_CTX_free(state_->context);
  delete state_;
}

void PacketHasher::Add(std::string_view bytes) {
  if (EVP_DigestUpdate(state_->context, bytes.data(), bytes.size()) != 1) throw std::runtime_error("SHA-256 failed");
}

PacketDigest PacketHasher::Finish() {
  PacketDigest digest{};
  unsigned int length = 0;
  // A digest of any length other than 32 bytes is treated as a failure.
  if (EVP_DigestFinal_ex(state_->context, digest.data(), &length) != 1 || length != digest.size()) {
    throw std::runtime_error("SHA-256 failed");
  }
  return digest;
}

PacketSignatureBytes SignDigest(const LeagueKey& key, const PacketDigest& digest) {
  PacketSignatureBytes signature{};
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), digest.data(), digest.size(), signature.data(),
           &length) == nullptr ||
      length != signature.size()) {
    throw std::runtime_error("the HMAC-SHA-256 of a packet could not be made");
  }
  return signature;
}

bool SignatureMatches(const LeagueKey& key, const PacketDigest& digest, const PacketSignatureBytes& signature) {
  const PacketSignatureBytes expected = SignDigest(key, digest);
  return CRYPTO_memcmp(expected.data(), signature.data(), expected.size()) == 0;
}

uint64_t RandomNonZero64() {
  uint64_t value = 0;
  while (value == 0) RandomBytes(reinterpret_cast<uint8_t*>(&value), sizeof value);
  return value;
}

}  // namespace tovrak::exchange
