// The CRC-32 of zip and Ethernet (IEEE 802.3, reflected, polynomial 0xEDB88320).
#pragma once

#include <cstdint>
#include <string_view>

namespace tovrak::exchange {

uint32_t Crc32(std::string_view bytes);
// The CRC-32 of the bytes that made `previous` followed by `bytes`.
uint32_t Crc32(std::string_view bytes, uint32_t previous);

}  // namespace tovrak::exchange
