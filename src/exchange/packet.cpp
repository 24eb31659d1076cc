#include "exchange/packet.h"

#include <algorithm>
#include <cstring>

#include "core/text_util.h"
#include "exchange/crc32.h"

namespace tovrak::exchange {

namespace {

constexpr std::string_view kMagic = "TOVRAKLP";
constexpr size_t kAddressWidth = 24;
constexpr size_t kBbsWidth = 35;
constexpr size_t kStandingLength = 251;
constexpr size_t kMessageLength = 991;
// Magic, version, kind, league, sender, BBS, sequence, time, the four counts;
// version 2 then has the epoch and the number of signatures.
constexpr size_t kHeaderLengthV1 = 8 + 2 + 1 + 2 + kAddressWidth + kBbsWidth + 4 + 8 + 1 + 4 + 4 + 4;
constexpr size_t kHeaderLengthV2 = kHeaderLengthV1 + 8 + 2;
static_assert(kHeaderLengthV2 == kPacketHeaderLength);
// Where the record-1 flag and the three counts start.
constexpr size_t kCountsAt = kHeaderLengthV1 - 13;
constexpr size_t kSignatureEntryLength = kAddressWidth + kSignatureBytes;
constexpr size_t kCrcLength = 4;

size_t HeaderLength(int version) { return version == kUnsignedPacketVersion ? kHeaderLengthV1 : kHeaderLengthV2; }

void PutLe(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
}

void PutText(std::string& out, std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  out += field;
}

// Reads the header's fields in order.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  uint64_t Le(int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
    at_ += static_cast<size_t>(count);
    return value;
  }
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
  int version = kPacketVersion;
  bool hasRecord1 = false;
  uint64_t standings = 0;
  uint64_t messages = 0;
  uint64_t tenBestLength = 0;
  uint64_t signatures = 0;
  uint64_t SignedSize() const {
    return HeaderLength(version) + (hasRecord1 ? kStandingLength : 0) + standings * kStandingLength +
           messages * kMessageLength + tenBestLength;
  }
  uint64_t TotalSize() const { return SignedSize() + signatures * kSignatureEntryLength + kCrcLength; }
};

// The counts of a header whose version is known to be 1 or 2 (the reader
// at the record-1 flag); an error text when they cannot be.
std::string ReadCounts(Reader& reader, Counts& counts) {
  const uint64_t hasRecord1 = reader.Le(1);
  if (hasRecord1 > 1) return "the record-1 flag is neither 0 nor 1";
  counts.hasRecord1 = hasRecord1 == 1;
  counts.standings = reader.Le(4);
  counts.messages = reader.Le(4);
  counts.tenBestLength = reader.Le(4);
  return "";
}

// The version in a header of at least 10 bytes, or an error text.
std::string VersionError(uint64_t version) {
  if (version == kUnsignedPacketVersion || version == kPacketVersion) return "";
  return "format version " + std::to_string(version) + " is neither 1 nor 2";
}

// What a kind may carry: record 1 and the ten-best list come only with the
// hub's standings, messages never with them, standings never with messages.
std::string KindMismatch(PacketKind kind, const Counts& counts) {
  const bool standingsKind = kind == PacketKind::kHubStandings;
  if (!standingsKind && (counts.hasRecord1 || counts.tenBestLength != 0)) return "record 1 or a ten-best list in a packet of another kind";
  if (standingsKind && !counts.hasRecord1) return "a standings packet without record 1";
  if (standingsKind && counts.messages != 0) return "messages in a standings packet";
  if (kind == PacketKind::kHubMessages && counts.standings != 0) return "standings in a messages packet";
  return "";
}

std::vector<std::string> Records(Reader& reader, uint64_t count, size_t length) {
  std::vector<std::string> records;
  records.reserve(count);
  for (uint64_t i = 0; i < count; ++i) records.emplace_back(reader.Bytes(length));
  return records;
}

DecodedPacket Bad(std::string error) { return {std::nullopt, std::move(error)}; }

// The sender's address field: exactly as EncodePacket writes it.
std::optional<FtnAddress> SenderAddress(std::string_view field) {
  const auto address = ParseFtnAddress(TrimRight(field));
  if (!address) return std::nullopt;
  std::string written;
  PutText(written, ToString(*address), kAddressWidth);
  if (written != field) return std::nullopt;
  return address;
}

}  // namespace

std::string EncodePacket(const Packet& packet, const std::vector<PacketSigner>& signers) {
  const PacketHeader& header = packet.header;
  const bool signs = header.version != kUnsignedPacketVersion;
  std::string out(kMagic);
  PutLe(out, static_cast<uint64_t>(header.version), 2);
  PutLe(out, static_cast<uint8_t>(header.kind), 1);
  PutText(out, header.leagueCode, 2);
  PutText(out, ToString(header.sender), kAddressWidth);
  PutText(out, header.senderBbs, kBbsWidth);
  PutLe(out, header.sequence, 4);
  PutLe(out, static_cast<uint64_t>(header.createdAt), 8);
  PutLe(out, packet.scoreToBeat ? 1 : 0, 1);
  PutLe(out, packet.standings.size(), 4);
  PutLe(out, packet.messages.size(), 4);
  PutLe(out, packet.tenBest.size(), 4);
  if (signs) {
    PutLe(out, header.epoch, 8);
    PutLe(out, signers.size(), 2);
  }
  if (packet.scoreToBeat) PutText(out, *packet.scoreToBeat, kStandingLength);
  for (const std::string& record : packet.standings) PutText(out, record, kStandingLength);
  for (const std::string& record : packet.messages) PutText(out, record, kMessageLength);
  out += packet.tenBest;
  if (signs) {
    const size_t signedLength = out.size();
    for (const PacketSigner& signer : signers) {
      PutText(out, ToString(signer.address), kAddressWidth);
      const PacketSignatureBytes signature = SignBytes(signer.key, std::string_view(out).substr(0, signedLength));
      out.append(signature.begin(), signature.end());
    }
  }
  PutLe(out, Crc32(out), 4);
  return out;
}

namespace {

// The header's fields after the magic, into `header` and `counts`; an error
// text when they are no packet's.
std::string ReadHeader(Reader& reader, PacketHeader& header, Counts& counts) {
  header.version = static_cast<int>(reader.Le(2));
  counts.version = header.version;
  const uint64_t kind = reader.Le(1);
  if (kind < 1 || kind > 3) return "unknown packet kind " + std::to_string(kind);
  header.kind = static_cast<PacketKind>(kind);
  header.leagueCode = std::string(reader.Bytes(2));
  const auto sender = SenderAddress(reader.Bytes(kAddressWidth));
  if (!sender) return "the sender's address is not an FTN address";
  header.sender = *sender;
  header.senderBbs = TrimRight(reader.Bytes(kBbsWidth));
  header.sequence = static_cast<uint32_t>(reader.Le(4));
  header.createdAt = static_cast<int64_t>(reader.Le(8));
  if (std::string error = ReadCounts(reader, counts); !error.empty()) return error;
  if (header.version == kUnsignedPacketVersion) return "";
  header.epoch = reader.Le(8);
  counts.signatures = reader.Le(2);
  return header.epoch == 0 ? "epoch 0 in a version-2 packet" : "";
}

std::string ReadSignatures(Reader& reader, uint64_t count, std::vector<PacketSignature>& into) {
  for (uint64_t i = 0; i < count; ++i) {
    const auto address = SenderAddress(reader.Bytes(kAddressWidth));
    if (!address) return "a signature's address is not an FTN address";
    PacketSignature& signature = into.emplace_back(PacketSignature{*address, {}});
    const std::string_view bytes = reader.Bytes(kSignatureBytes);
    std::copy(bytes.begin(), bytes.end(), signature.bytes.begin());
  }
  return "";
}

}  // namespace

DecodedPacket DecodePacket(std::string_view bytes) {
  if (bytes.size() < kHeaderLengthV1 + kCrcLength) return Bad("shorter than a packet's header");
  if (bytes.substr(0, kMagic.size()) != kMagic) return Bad("not a league packet (wrong magic)");
  Reader reader(bytes);
  reader.Bytes(kMagic.size());
  const uint64_t version = Reader(bytes.substr(kMagic.size(), 2)).Le(2);
  if (std::string error = VersionError(version); !error.empty()) return Bad(error);
  if (bytes.size() < HeaderLength(static_cast<int>(version)) + kCrcLength) return Bad("shorter than a packet's header");
  const std::string_view body = bytes.substr(0, bytes.size() - kCrcLength);
  if (Reader(bytes.substr(body.size())).Le(4) != Crc32(body)) return Bad("the checksum is wrong");
  Packet packet;
  Counts counts;
  if (std::string error = ReadHeader(reader, packet.header, counts); !error.empty()) return Bad(error);
  if (counts.TotalSize() != bytes.size()) return Bad("the size does not match the packet's counts");
  if (const std::string mismatch = KindMismatch(packet.header.kind, counts); !mismatch.empty()) return Bad(mismatch);
  if (counts.hasRecord1) packet.scoreToBeat = std::string(reader.Bytes(kStandingLength));
  packet.standings = Records(reader, counts.standings, kStandingLength);
  packet.messages = Records(reader, counts.messages, kMessageLength);
  packet.tenBest = std::string(reader.Bytes(counts.tenBestLength));
  DecodedPacket decoded;
  if (std::string error = ReadSignatures(reader, counts.signatures, decoded.signatures); !error.empty()) return Bad(error);
  decoded.packet = std::move(packet);
  return decoded;
}

std::optional<PacketHeader> DecodePacketHeader(std::string_view bytes) {
  if (!PacketSizeFromHeader(bytes).error.empty()) return std::nullopt;
  Reader reader(bytes);
  reader.Bytes(kMagic.size());
  PacketHeader header;
  Counts counts;
  if (!ReadHeader(reader, header, counts).empty()) return std::nullopt;
  return header;
}

bool SignedFor(std::string_view bytes, const DecodedPacket& decoded, const FtnAddress& address, const LeagueKey& key) {
  if (!decoded.packet || decoded.packet->header.version == kUnsignedPacketVersion) return false;
  const size_t table = decoded.signatures.size() * kSignatureEntryLength + kCrcLength;
  if (bytes.size() < table) return false;
  const std::string_view signedBytes = bytes.substr(0, bytes.size() - table);
  bool found = false;
  for (const PacketSignature& signature : decoded.signatures) {
    if (signature.address == address) found = SignatureMatches(key, signedBytes, signature.bytes) || found;
  }
  return found;
}

PacketSize PacketSizeFromHeader(std::string_view header) {
  if (header.size() < kHeaderLengthV1) return {0, "shorter than a packet's header"};
  if (header.substr(0, kMagic.size()) != kMagic) return {0, "not a league packet (wrong magic)"};
  const uint64_t version = Reader(header.substr(kMagic.size(), 2)).Le(2);
  if (std::string error = VersionError(version); !error.empty()) return {0, error};
  if (header.size() < HeaderLength(static_cast<int>(version))) return {0, "shorter than a packet's header"};
  Reader reader(header.substr(kCountsAt));
  Counts counts{.version = static_cast<int>(version)};
  if (std::string error = ReadCounts(reader, counts); !error.empty()) return {0, error};
  if (counts.version != kUnsignedPacketVersion) {
    reader.Le(8);
    counts.signatures = reader.Le(2);
  }
  return {counts.TotalSize(), ""};
}

std::string PacketFileName(const PacketHeader& header) {
  // The sequence has ten digits, so that names sort in sequence order.
  std::string sequence = std::to_string(header.sequence);
  sequence.insert(0, 10 - sequence.size(), '0');
  const FtnAddress& a = header.sender;
  return std::to_string(a.zone) + "-" + std::to_string(a.net) + "-" + std::to_string(a.node) + "-" +
         std::to_string(a.point) + "-" + sequence + "-" + std::to_string(static_cast<int>(header.kind)) +
         std::string(kPacketExtension);
}

}  // namespace tovrak::exchange
