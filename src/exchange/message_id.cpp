#include "exchange/message_id.h"

#include "core/text_util.h"

namespace tovrak::exchange {

namespace {

// In the reserved bytes between the last line and the subject: a marker,
// the origin's address as text (24, blank-padded), the number (32-bit LE).
constexpr size_t kRecordLength = 991;
constexpr size_t kAt = 692;
constexpr std::string_view kMarker = "TVID";
constexpr size_t kAddressWidth = 24;
constexpr size_t kNumberAt = kAt + kMarker.size() + kAddressWidth;

}  // namespace

std::optional<MessageId> ReadMessageId(std::string_view record) {
  if (record.size() != kRecordLength || record.substr(kAt, kMarker.size()) != kMarker) return std::nullopt;
  const auto origin = ParseFtnAddress(TrimRight(record.substr(kAt + kMarker.size(), kAddressWidth)));
  uint32_t number = 0;
  for (size_t i = 0; i < 4; ++i) number |= uint32_t{static_cast<unsigned char>(record[kNumberAt + i])} << (8 * i);
  if (!origin || number == 0) return std::nullopt;
  return MessageId{*origin, number};
}

void StampMessageId(std::string& record, const MessageId& id) {
  if (record.size() < kRecordLength) record.resize(kRecordLength, ' ');
  std::string address = ToString(id.origin);
  address.resize(kAddressWidth, ' ');
  record.replace(kAt, kMarker.size(), kMarker);
  record.replace(kAt + kMarker.size(), kAddressWidth, address);
  for (size_t i = 0; i < 4; ++i) record[kNumberAt + i] = static_cast<char>((id.number >> (8 * i)) & 0xFFU);
}

}  // namespace tovrak::exchange
