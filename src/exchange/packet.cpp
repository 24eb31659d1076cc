#include "exchange/packet.h"

#include <algorithm>

#include "core/text_util.h"
#include "exchange/crc32.h"

namespace tovrak::exchange {

namespace {

constexpr std::string_view kMagic = "TOVRAKLP";
constexpr size_t kAddressWidth = 24;
constexpr size_t kBbsWidth = 35;
// Magic, version, kind, league, sender, BBS, sequence, time, the four counts;
// version 2 then has the epoch and the number of signatures.
constexpr size_t kHeaderLengthV1 = 8 + 2 + 1 + 2 + kAddressWidth + kBbsWidth + 4 + 8 + 1 + 4 + 4 + 4;
constexpr size_t kHeaderLengthV2 = kHeaderLengthV1 + 8 + 2;
static_assert(kHeaderLengthV2 == kPacketHeaderLength);
constexpr size_t kSignatureEntryLength = kAddressWidth + kSignatureBytes;
constexpr size_t kCrcLength = 4;
// How much of a packet is read at a time while it is checked.
constexpr size_t kChunk = size_t{64} << 10;

void PutLe(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
}

void PutText(std::string& out, std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  out += field;
}

// Reads fields in order.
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

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// The sender's address field: exactly as the encoder writes it.
std::optional<FtnAddress> AddressField(std::string_view field) {
  const auto address = ParseFtnAddress(TrimRight(field));
  if (!address) return std::nullopt;
  std::string written;
  PutText(written, ToString(*address), kAddressWidth);
  if (written != field) return std::nullopt;
  return address;
}

std::string HeaderBytes(const PacketHeader& header, const PacketCounts& counts) {
  std::string out(kMagic);
  PutLe(out, static_cast<uint64_t>(header.version), 2);
  PutLe(out, static_cast<uint8_t>(header.kind), 1);
  PutText(out, header.leagueCode, 2);
  PutText(out, ToString(header.sender), kAddressWidth);
  PutText(out, header.senderBbs, kBbsWidth);
  PutLe(out, header.sequence, 4);
  PutLe(out, static_cast<uint64_t>(header.createdAt), 8);
  PutLe(out, counts.hasRecord1 ? 1 : 0, 1);
  PutLe(out, counts.standings, 4);
  PutLe(out, counts.messages, 4);
  PutLe(out, counts.tenBestLength, 4);
  if (header.version == kUnsignedPacketVersion) return out;
  PutLe(out, header.epoch, 8);
  PutLe(out, counts.signatures, 2);
  return out;
}

// The version in a header of at least 10 bytes, or an error text.
std::string VersionError(uint64_t version) {
  if (version == kUnsignedPacketVersion || version == kPacketVersion) return "";
  return "format version " + std::to_string(version) + " is neither 1 nor 2";
}

// The counts, the reader at the record-1 flag; an error text when they cannot be.
std::string ReadCounts(Reader& reader, PacketCounts& counts) {
  const uint64_t hasRecord1 = reader.Le(1);
  if (hasRecord1 > 1) return "the record-1 flag is neither 0 nor 1";
  counts.hasRecord1 = hasRecord1 == 1;
  counts.standings = reader.Le(4);
  counts.messages = reader.Le(4);
  counts.tenBestLength = reader.Le(4);
  return "";
}

// The header's fields after the magic into `header` and `counts` (the
// bytes hold the whole header of their version); an error text when they
// are no packet's.
std::string ReadHeader(std::string_view bytes, PacketHeader& header, PacketCounts& counts) {
  Reader reader(bytes.substr(kMagic.size()));
  header.version = static_cast<int>(reader.Le(2));
  counts.version = header.version;
  const uint64_t kind = reader.Le(1);
  if (kind < 1 || kind > 3) return "unknown packet kind " + std::to_string(kind);
  header.kind = static_cast<PacketKind>(kind);
  header.leagueCode = std::string(reader.Bytes(2));
  const auto sender = AddressField(reader.Bytes(kAddressWidth));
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

// What a kind may carry: record 1 and the ten-best list come only with the
// hub's standings, messages never with them, standings never with messages.
std::string KindMismatch(PacketKind kind, const PacketCounts& counts) {
  const bool standingsKind = kind == PacketKind::kHubStandings;
  if (!standingsKind && (counts.hasRecord1 || counts.tenBestLength != 0)) return "record 1 or a ten-best list in a packet of another kind";
  if (standingsKind && !counts.hasRecord1) return "a standings packet without record 1";
  if (standingsKind && counts.messages != 0) return "messages in a standings packet";
  if (kind == PacketKind::kHubMessages && counts.standings != 0) return "standings in a messages packet";
  return "";
}

}  // namespace

uint64_t PacketCounts::HeaderLength() const {
  return version == kUnsignedPacketVersion ? kHeaderLengthV1 : kHeaderLengthV2;
}
uint64_t PacketCounts::StandingsAt() const { return HeaderLength() + (hasRecord1 ? kPacketStandingLength : 0); }
uint64_t PacketCounts::TotalSize() const { return SignedSize() + signatures * kSignatureEntryLength + kCrcLength; }

PacketEncoder::PacketEncoder(Sink sink, const PacketHeader& header, const PacketCounts& counts)
    : sink_(std::move(sink)), signs_(header.version != kUnsignedPacketVersion) {
  Put(HeaderBytes(header, counts), true);
}

void PacketEncoder::Put(std::string_view bytes, bool isSigned) {
  if (isSigned && signs_) hasher_.Add(bytes);
  crc_ = Crc32(bytes, crc_);
  sink_(bytes);
}

void PacketEncoder::Add(std::string_view bytes) { Put(bytes, true); }

void PacketEncoder::Finish(const std::vector<PacketSigner>& signers) {
  if (signs_) {
    const PacketDigest digest = hasher_.Finish();
    for (const PacketSigner& signer : signers) {
      std::string entry;
      PutText(entry, ToString(signer.address), kAddressWidth);
      const PacketSignatureBytes signature = SignDigest(signer.key, digest);
      entry.append(signature.begin(), signature.end());
      Put(entry, false);
    }
  }
  std::string crc;
  PutLe(crc, crc_, 4);
  sink_(crc);
}

std::string EncodePacket(const Packet& packet, const std::vector<PacketSigner>& signers) {
  const bool signs = packet.header.version != kUnsignedPacketVersion;
  const PacketCounts counts{.version = packet.header.version, .hasRecord1 = packet.scoreToBeat.has_value(),
                            .standings = packet.standings.size(), .messages = packet.messages.size(),
                            .tenBestLength = packet.tenBest.size(), .signatures = signs ? signers.size() : 0};
  std::string out;
  PacketEncoder encoder([&out](std::string_view bytes) { out += bytes; }, packet.header, counts);
  std::string field;
  const auto add = [&](const std::string& record, size_t width) {
    field.clear();
    PutText(field, record, width);
    encoder.Add(field);
  };
  if (packet.scoreToBeat) add(*packet.scoreToBeat, kPacketStandingLength);
  for (const std::string& record : packet.standings) add(record, kPacketStandingLength);
  for (const std::string& record : packet.messages) add(record, kPacketMessageLength);
  encoder.Add(packet.tenBest);
  encoder.Finish(signs ? signers : std::vector<PacketSigner>{});
  return out;
}

PacketSize PacketSizeFromHeader(std::string_view header) {
  if (header.size() < kHeaderLengthV1) return {0, "shorter than a packet's header"};
  if (header.substr(0, kMagic.size()) != kMagic) return {0, "not a league packet (wrong magic)"};
  const uint64_t version = Reader(header.substr(kMagic.size(), 2)).Le(2);
  if (std::string error = VersionError(version); !error.empty()) return {0, error};
  PacketCounts counts{.version = static_cast<int>(version)};
  if (header.size() < counts.HeaderLength()) return {0, "shorter than a packet's header"};
  Reader reader(header.substr(kHeaderLengthV1 - 13));
  if (std::string error = ReadCounts(reader, counts); !error.empty()) return {0, error};
  if (counts.version != kUnsignedPacketVersion) {
    reader.Le(8);
    counts.signatures = reader.Le(2);
  }
  return {counts.TotalSize(), ""};
}

std::string SizeMismatch(uint64_t size, uint64_t expected) {
  if (size == expected) return "";
  return (size < expected ? "cut short: " : "longer than its header says: ") + std::to_string(size) +
         " bytes where its counts make " + std::to_string(expected);
}

std::optional<PacketHeader> DecodePacketHeader(std::string_view bytes) {
  if (!PacketSizeFromHeader(bytes).error.empty()) return std::nullopt;
  PacketHeader header;
  PacketCounts counts;
  if (!ReadHeader(bytes, header, counts).empty()) return std::nullopt;
  return header;
}

namespace {

// The header of a packet of `size` bytes into `checked`; false with its error.
bool CheckHeader(uint64_t size, const ReadPacketBytes& read, CheckedPacket& checked) {
  std::string header(std::min<uint64_t>(size, kPacketHeaderLength), '\0');
  if (!read(0, header.data(), header.size())) {
    checked.readFailed = true;
    checked.error = "cannot read its header";
    return false;
  }
  const PacketSize expected = PacketSizeFromHeader(header);
  checked.error = !expected.error.empty() ? expected.error : SizeMismatch(size, expected.bytes);
  if (checked.error.empty()) checked.error = ReadHeader(header, checked.header, checked.counts);
  if (checked.error.empty()) checked.error = KindMismatch(checked.header.kind, checked.counts);
  return checked.error.empty();
}

// Reads the whole packet once, a chunk at a time: its checksum and the
// SHA-256 of its signed part; false with the error.
bool CheckBytes(uint64_t size, const ReadPacketBytes& read, CheckedPacket& checked) {
  PacketHasher hasher;
  uint32_t crc = 0;
  std::string chunk;
  const uint64_t signedSize = checked.counts.SignedSize();
  for (uint64_t at = 0; at < size - kCrcLength; at += chunk.size()) {
    chunk.resize(std::min<uint64_t>(kChunk, size - kCrcLength - at));
    if (!read(at, chunk.data(), chunk.size())) {
      checked.readFailed = true;
      checked.error = "cannot read it";
      return false;
    }
    crc = Crc32(chunk, crc);
    if (at < signedSize) hasher.Add(std::string_view(chunk).substr(0, std::min<uint64_t>(chunk.size(), signedSize - at)));
  }
  char stored[kCrcLength];
  if (!read(size - kCrcLength, stored, kCrcLength)) {
    checked.readFailed = true;
    checked.error = "cannot read it";
    return false;
  }
  if (Reader(std::string_view(stored, kCrcLength)).Le(4) != crc) checked.error = "the checksum is wrong";
  checked.digest = hasher.Finish();
  return checked.error.empty();
}

// The signature table into `checked`; false with the error.
bool CheckSignatures(const ReadPacketBytes& read, CheckedPacket& checked) {
  std::string table(checked.counts.signatures * kSignatureEntryLength, '\0');
  if (!read(checked.counts.SignedSize(), table.data(), table.size())) {
    checked.readFailed = true;
    checked.error = "cannot read its signatures";
    return false;
  }
  Reader reader(table);
  for (uint64_t i = 0; i < checked.counts.signatures; ++i) {
    const auto address = AddressField(reader.Bytes(kAddressWidth));
    if (!address) {
      checked.error = "a signature's address is not an FTN address";
      return false;
    }
    PacketSignature& signature = checked.signatures.emplace_back(PacketSignature{*address, {}});
    const std::string_view bytes = reader.Bytes(kSignatureBytes);
    std::copy(bytes.begin(), bytes.end(), signature.bytes.begin());
  }
  return true;
}

}  // namespace

CheckedPacket CheckPacket(uint64_t size, const ReadPacketBytes& read) {
  CheckedPacket checked;
  if (size < kHeaderLengthV1 + kCrcLength) {
    checked.error = "shorter than a packet's header";
    return checked;
  }
  if (CheckHeader(size, read, checked) && CheckBytes(size, read, checked)) CheckSignatures(read, checked);
  return checked;
}

bool SignedFor(const CheckedPacket& checked, const FtnAddress& address, const LeagueKey& key) {
  if (!checked.error.empty() || checked.header.version == kUnsignedPacketVersion) return false;
  bool found = false;
  for (const PacketSignature& signature : checked.signatures) {
    if (signature.address == address) found = SignatureMatches(key, checked.digest, signature.bytes) || found;
  }
  return found;
}

DecodedPacket DecodePacket(std::string_view bytes) {
  DecodedPacket decoded;
  decoded.checked = CheckPacket(bytes.size(), [bytes](uint64_t offset, char* out, size_t size) {
    if (offset > bytes.size() || bytes.size() - offset < size) return false;
    std::copy_n(bytes.data() + offset, size, out);
    return true;
  });
  decoded.error = decoded.checked.error;
  if (!decoded.error.empty()) return decoded;
  const PacketCounts& counts = decoded.checked.counts;
  Packet& packet = decoded.packet.emplace();
  packet.header = decoded.checked.header;
  Reader reader(bytes.substr(counts.Record1At()));
  if (counts.hasRecord1) packet.scoreToBeat = std::string(reader.Bytes(kPacketStandingLength));
  for (uint64_t i = 0; i < counts.standings; ++i) packet.standings.emplace_back(reader.Bytes(kPacketStandingLength));
  for (uint64_t i = 0; i < counts.messages; ++i) packet.messages.emplace_back(reader.Bytes(kPacketMessageLength));
  packet.tenBest = std::string(reader.Bytes(counts.tenBestLength));
  return decoded;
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
