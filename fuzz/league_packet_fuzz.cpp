// A league packet of any bytes: decoding never crashes, and a packet that
// decodes encodes back to exactly the same bytes (nothing is read that the
// format does not hold, nothing accepted that it would not write).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tovrak::exchange::DecodedPacket decoded = tovrak::exchange::DecodePacket(bytes);
  if (decoded.packet.has_value() != decoded.error.empty()) std::abort();
  if (decoded.packet && tovrak::exchange::EncodePacket(*decoded.packet) != bytes) std::abort();
  return 0;
}
