// A league packet of any bytes: decoding never crashes, and a packet that
// decodes encodes back to the same bytes (nothing is read that the format
// does not hold, nothing accepted that it would not write). A signed packet
// is encoded again with a key of the fuzzer's own, so everything but its
// signatures and checksum must come back the same; checking a signature
// never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/packet.h"

namespace {

using namespace tovrak::exchange;

constexpr size_t kEntry = 24 + kSignatureBytes;

// `bytes` with each signature's HMAC and the checksum blanked.
std::string WithoutMacs(std::string bytes, size_t signatures) {
  const size_t table = bytes.size() - 4 - signatures * kEntry;
  for (size_t i = 0; i < signatures; ++i) bytes.replace(table + i * kEntry + 24, kSignatureBytes, kSignatureBytes, '\0');
  bytes.replace(bytes.size() - 4, 4, 4, '\0');
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const DecodedPacket decoded = DecodePacket(bytes);
  if (decoded.packet.has_value() != decoded.error.empty()) std::abort();
  if (!decoded.packet) return 0;
  const LeagueKey key{};
  std::vector<PacketSigner> signers;
  for (const PacketSignature& signature : decoded.checked.signatures) {
    signers.push_back({signature.address, key});
    (void)SignedFor(decoded.checked, signature.address, key);
  }
  const std::string again = EncodePacket(*decoded.packet, signers);
  if (again.size() != bytes.size()) std::abort();
  if (WithoutMacs(again, signers.size()) != WithoutMacs(std::string(bytes), signers.size())) std::abort();
  return 0;
}
