/*
 * Encodes and decodes league packets. A packet is a fixed little-endian header, an optional record
 * 1, the standing records, the message records and the ten-best text, followed by a CRC-32 of
 * everything before it. DecodePacket checks the length, the magic, the size its counts make and
 * the checksum, in that order, before it parses any field. PacketSizeFromHeader reads only the
 * flag and counts, so a file reader can judge a file's size from its first 97 bytes.
 * PacketFileName builds a name only from the sender's numbers, the sequence and the kind.
 */
#include "exchange/packet.h"

#include <cstring>

#include "core/text_util.h"
#include "exchange/crc32.h"

namespace tovrak::exchange {

namespace {

// The eight bytes every packet starts with.
constexpr std::string_view kMagic = "TOVRAKLP";
constexpr size_t kAddressWidth = 24;
constexpr size_t kBbsWidth = 35;
constexpr size_t kStandingLength = 251;
constexpr size_t kMessageLength = 991;
// Magic, version, kind, league, sender, BBS, sequence, time, the four counts.
constexpr size_t kHeaderLength = 8 + 2 + 1 + 2 + kAddressWidth + kBbsWidth + 4 + 8 + 1 + 4 + 4 + 4;
// The field widths add up to 8+2+1+2+24+35+4+8+1+4+4+4 = 97. Changing any width fails to compile
// until the public length is changed to match.
static_assert(kHeaderLength == kPacketHeaderLength);
// Where the record-1 flag and the three counts start.
constexpr size_t kCountsAt = kHeaderLength - 13;
// The checksum trails the packet, after the ten-best text.
constexpr size_t kCrcLength = 4;

// Writes the low `bytes` bytes of value, least significant first, and drops any higher bits.
// Example: 513 in 4 bytes becomes 01 02 00 00.
void PutLe(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
}

// Cuts text to width, then pads it with spaces. Example: "The Dugout" in a 35-byte field becomes
// 10 characters followed by 25 spaces.
void PutText(std::string& out, std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  out += field;
}

// Reads the header's fields in order.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // Reads `count` bytes as a little-endian number and moves past them. Callers check the input's
  // length before reading.
  uint64_t Le(int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
    at_ += static_cast<size_t>(count);
    return value;
  }
  // The field is a view into the input, so it lives only as long as those bytes do.
  std::string_view Bytes(size_t count) {
    const std::string_view field = bytes_.substr(at_, count);
    at_ += count;
    return field;
  }
  size_t At() const { return at_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

struct Counts {
  bool hasRecord1 = false;
  uint64_t standings = 0;
  uint64_t messages = 0;
  uint64_t tenBestLength = 0;
  // Example: the test export has no record 1, one standing, two messages and no ten-best, so its
  // size is 97 + 251 + 2·991 + 0 + 4 = 2334. Each count is at most 2^32−1, so the products fit in
  // 64 bits.
  uint64_t TotalSize() const {
    return kHeaderLength + (hasRecord1 ? kStandingLength : 0) + standings * kStandingLength +
           messages * kMessageLength + tenBestLength + kCrcLength;
  }
};

// What a kind may carry: record 1 and the ten-best list come only with the
// hub's standings, messages never with them, standings never with messages.
std::string KindMismatch(PacketKind kind, const Counts& counts) {
  // A member export may carry both standings and messages. An empty string means the counts suit
  // the kind.
  const bool standingsKind = kind == PacketKind::kHubStandings;
  if (!standingsKind && (counts.hasRecord1 || counts.tenBestLength != 0)) return "record 1 or a ten-best list in a packet of another kind";
  if (standingsKind && !counts.hasRecord1) return "a standings packet without record 1";
  if (standingsKind && counts.messages != 0) return "messages in a standings packet";
  if (kind == PacketKind::kHubMessages && counts.standings != 0) return "standings in a messages packet";
  return "";
}

// Runs only after the total size has matched the byte count, so `count` never exceeds the records
// the bytes actually hold.
std::vector<std::string> Records(Reader& reader, uint64_t count, size_t length) {
  std::vector<std::string> records;
  records.reserve(count);
  for (uint64_t i = 0; i < count; ++i) records.emplace_back(reader.Bytes(length));
  return records;
}

// An error result that carries no packet.
DecodedPacket Bad(std::string error) { return {std::nullopt, std::move(error)}; }

// The sender's address field: exactly as EncodePacket writes it.
std::optional<FtnAddress> SenderAddress(std::string_view field) {
  // Accepts the field only when writing the parsed address back out gives the identical 24 bytes.
  // A field that EncodePacket would not have written, such as one with extra text, is refused.
  const auto address = ParseFtnAddress(TrimRight(field));
  if (!address) return std::nullopt;
  std::string written;
  PutText(written, ToString(*address), kAddressWidth);
  if (written != field) return std::nullopt;
  return address;
}

}  // namespace

// Writes the fields in the order DecodePacket reads them. The counts come from the vectors' sizes,
// records are cut or space-padded to their fixed lengths, and the CRC of all earlier bytes goes
// last, little-endian.
std::string EncodePacket(const Packet& packet) {
  const PacketHeader& header = packet.header;
  std::string out(kMagic);
  PutLe(out, static_cast<uint64_t>(header.version), 2);
  PutLe(out, static_cast<uint8_t>(header.kind), 1);
  PutText(out, header.leagueCode, 2);
  PutText(out, ToString(header.sender), kAddressWidth);
  PutText(out, header.senderBbs, kBbsWidth);
  PutLe(out, header.sequence, 4);
  PutLe(out, static_cast<uint64_t>(header.createdAt), 8);
  // The flag byte is 1 exactly when record 1 is present.
  PutLe(out, packet.scoreToBeat ? 1 : 0, 1);
  PutLe(out, packet.standings.size(), 4);
  PutLe(out, packet.messages.size(), 4);
  PutLe(out, packet.tenBest.size(), 4);
  if (packet.scoreToBeat) PutText(out, *packet.scoreToBeat, kStandingLength);
  for (const std::string& record : packet.standings) PutText(out, record, kStandingLength);
  for (const std::string& record : packet.messages) PutText(out, record, kMessageLength);
  // The ten-best text goes in raw; its length is the fourth count.
  out += packet.tenBest;
  PutLe(out, Crc32(out), 4);
  return out;
}

DecodedPacket DecodePacket(std::string_view bytes) {
  // The smallest possible packet is the header plus the CRC, 101 bytes.
  if (bytes.size() < kHeaderLength + kCrcLength) return Bad("shorter than a packet's header");
  if (bytes.substr(0, kMagic.size()) != kMagic) return Bad("not a league packet (wrong magic)");
  // The size is checked before the checksum, so a truncated or padded file reports a size error
  // rather than a checksum error.
  const PacketSize expected = PacketSizeFromHeader(bytes);
  if (!expected.error.empty()) return Bad(expected.error);
  if (const std::string wrong = SizeMismatch(bytes.size(), expected.bytes); !wrong.empty()) return Bad(wrong);
  const std::string_view body = bytes.substr(0, bytes.size() - kCrcLength);
  Reader crc(bytes.substr(body.size()));
  // The CRC is stored little-endian in the last 4 bytes and compared with the CRC of everything
  // before it.
  if (crc.Le(4) != Crc32(body)) return Bad("the checksum is wrong");
  Reader reader(bytes);
  reader.Bytes(kMagic.size());
  Packet packet;
  PacketHeader& header = packet.header;
  header.version = static_cast<int>(reader.Le(2));
  if (header.version != kPacketVersion) return Bad("format version " + std::to_string(header.version) + " is not 1");
  const uint64_t kind = reader.Le(1);
  // Kinds 1 to 3 are the three enum values.
  if (kind < 1 || kind > 3) return Bad("unknown packet kind " + std::to_string(kind));
  header.kind = static_cast<PacketKind>(kind);
  header.leagueCode = std::string(reader.Bytes(2));
  const auto sender = SenderAddress(reader.Bytes(kAddressWidth));
  if (!sender) return Bad("the sender's address is not an FTN address");
  header.sender = *sender;
  // Trailing spaces are trimmed, so a BBS name that ended in spaces loses them.
  header.senderBbs = TrimRight(reader.Bytes(kBbsWidth));
  header.sequence = static_cast<uint32_t>(reader.Le(4));
  header.createdAt = static_cast<int64_t>(reader.Le(8));
  const uint64_t hasRecord1 = reader.Le(1);
  if (hasRecord1 > 1) return Bad("the record-1 flag is neither 0 nor 1");
  // A braced initializer list evaluates its elements left to right, so the three reads take the
  // standings, messages and ten-best counts in field order.
  const Counts counts{hasRecord1 == 1, reader.Le(4), reader.Le(4), reader.Le(4)};
  if (counts.TotalSize() != bytes.size()) return Bad("the size does not match the packet's counts");
  // The kind rules are checked only after the size matches.
  if (const std::string mismatch = KindMismatch(header.kind, counts); !mismatch.empty()) return Bad(mismatch);
  if (counts.hasRecord1) packet.scoreToBeat = std::string(reader.Bytes(kStandingLength));
  packet.standings = Records(reader, counts.standings, kStandingLength);
  packet.messages = Records(reader, counts.messages, kMessageLength);
  packet.tenBest = std::string(reader.Bytes(counts.tenBestLength));
  return {std::move(packet), ""};
}

// Checks only the length and magic, not the version or kind, then sizes the packet from its
// counts.
PacketSize PacketSizeFromHeader(std::string_view header) {
  if (header.size() < kHeaderLength) return {0, "shorter than a packet's header"};
  if (header.substr(0, kMagic.size()) != kMagic) return {0, "not a league packet (wrong magic)"};
  // The counts start 13 bytes before the header's end, at offset 84: the flag byte, then three
  // 4-byte counts.
  Reader reader(header.substr(kCountsAt));
  const uint64_t hasRecord1 = reader.Le(1);
  if (hasRecord1 > 1) return {0, "the record-1 flag is neither 0 nor 1"};
  const Counts counts{hasRecord1 == 1, reader.Le(4), reader.Le(4), reader.Le(4)};
  return {counts.TotalSize(), ""};
}

// Example: 2333 bytes against an expected 2334 gives "cut short: 2333 bytes where its counts make
// 2334".
std::string SizeMismatch(uint64_t size, uint64_t expected) {
  if (size == expected) return "";
  return (size < expected ? "cut short: " : "longer than its header says: ") + std::to_string(size) +
         " bytes where its counts make " + std::to_string(expected);
}

std::string PacketFileName(const PacketHeader& header) {
  // The sequence has ten digits, so that names sort in sequence order.
  std::string sequence = std::to_string(header.sequence);
  // The largest uint32, 4294967295, has ten digits, so the padding is never negative. Example: 513
  // becomes 0000000513.
  sequence.insert(0, 10 - sequence.size(), '0');
  const FtnAddress& a = header.sender;
  // Only numbers and the kind reach the name, so no text from senderBbs or leagueCode can appear
  // in it.
  return std::to_string(a.zone) + "-" + std::to_string(a.net) + "-" + std::to_string(a.node) + "-" +
         std::to_string(a.point) + "-" + sequence + "-" + std::to_string(static_cast<int>(header.kind)) +
         std::string(kPacketExtension);
}

}  // namespace tovrak::exchange
