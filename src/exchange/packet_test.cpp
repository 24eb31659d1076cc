/*
 * Tests the packet format. It checks round trips of each kind, the exact header bytes of a member
 * export, that every kind of damage is refused with the expected error, signed packets with their
 * epoch and per-receiver signatures, and file-name ordering. Standings() and Export() build fixed
 * packets, and Resealed recomputes the CRC after a change, so each check behind the checksum can
 * be reached.
 */
#include "exchange/packet.h"

#include <gtest/gtest.h>

#include <functional>

#include "exchange/crc32.h"

namespace tovrak::exchange {
namespace {

// A hub standings packet with record 1, two standings and one ten-best line. Its epoch has eight
// distinct bytes, so the byte order shows in the encoding.
Packet Standings() {
  Packet packet;
  packet.header = {.kind = PacketKind::kHubStandings, .leagueCode = "01", .sender = {1, 100, 1, 0},
                   .senderBbs = "Hub Central", .sequence = 513, .createdAt = 1796000000, .epoch = 0x0102030405060708};
  packet.scoreToBeat = std::string(251, '1');
  packet.standings = {std::string(251, 'a'), std::string(251, 'b')};
  packet.tenBest = "1. Somebody\r\n";
  return packet;
}

// An unsigned member export with a point address and a negative createdAt. The negative time
// checks that a signed 64-bit value survives its unsigned encoding.
Packet Export() {
  Packet packet;
  packet.header = {.version = kUnsignedPacketVersion, .kind = PacketKind::kMemberExport, .leagueCode = "01",
                   .sender = {2, 5020, 1042, 7}, .senderBbs = "The Dugout", .sequence = 1, .createdAt = -5};
  packet.standings = {std::string(251, 's')};
  packet.messages = {std::string(991, 'm'), std::string(991, 'n')};
  return packet;
}

void ExpectSame(const Packet& a, const Packet& b) {
  EXPECT_EQ(a.header.version, b.header.version);
  EXPECT_EQ(a.header.kind, b.header.kind);
  EXPECT_EQ(a.header.leagueCode, b.header.leagueCode);
  EXPECT_EQ(a.header.sender, b.header.sender);
  EXPECT_EQ(a.header.senderBbs, b.header.senderBbs);
  EXPECT_EQ(a.header.sequence, b.header.sequence);
  EXPECT_EQ(a.header.createdAt, b.header.createdAt);
  EXPECT_EQ(a.header.epoch, b.header.epoch);
  EXPECT_EQ(a.scoreToBeat, b.scoreToBeat);
  EXPECT_EQ(a.standings, b.standings);
  EXPECT_EQ(a.messages, b.messages);
  EXPECT_EQ(a.tenBest, b.tenBest);
}

TEST(PacketTest, RoundTripsEveryKind) {
  Packet messages;
  // Uses the largest sequence and an all-ones epoch, with no BBS name and no records.
  messages.header = {.kind = PacketKind::kHubMessages, .leagueCode = "ZZ", .sender = {1, 1, 1, 0},
                     .sequence = 4294967295U, .epoch = ~uint64_t{0}};
  for (const Packet& packet : {Standings(), Export(), messages}) {
    const std::string bytes = EncodePacket(packet);
    const DecodedPacket decoded = DecodePacket(bytes);
    ASSERT_TRUE(decoded.packet.has_value()) << decoded.error;
    ExpectSame(*decoded.packet, packet);
    // Encoding the decoded packet gives the identical bytes, so for these packets encoding is
    // one-to-one.
    EXPECT_EQ(EncodePacket(*decoded.packet), bytes);
  }
}

TEST(PacketTest, HeaderBytesAreLaidOutAsDocumented) {
  const std::string bytes = EncodePacket(Export());
  EXPECT_EQ(bytes.substr(0, 8), "TOVRAKLP");
  // Version 1 as 01 00, little-endian, then kind 01.
  EXPECT_EQ(bytes.substr(8, 3), std::string("\x01\x00\x01", 3));  // version 1, kind 1
  EXPECT_EQ(bytes.substr(11, 2), "01");
  // "2:5020/1042.7" is 13 characters, padded with 11 spaces to 24.
  EXPECT_EQ(bytes.substr(13, 24), "2:5020/1042.7" + std::string(11, ' '));
  EXPECT_EQ(bytes.substr(37, 35), "The Dugout" + std::string(25, ' '));
  EXPECT_EQ(bytes.substr(72, 4), std::string("\x01\x00\x00\x00", 4));
  // -5 in 64-bit two's complement, least significant byte first: FB followed by seven FF.
  EXPECT_EQ(bytes.substr(76, 8), "\xFB" + std::string(7, '\xFF'));  // -5, little-endian
  // At offset 84: flag 00, standings 01 00 00 00, messages 02 00 00 00, ten-best 00 00 00 00.
  EXPECT_EQ(bytes.substr(81 + 3, 13), std::string("\x00\x01\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00", 13));
  // 97 + 251 + 1982 + 4 = 2334 bytes.
  EXPECT_EQ(bytes.size(), 97U + 251 + 2 * 991 + 4);
  EXPECT_EQ(bytes.substr(97, 251), std::string(251, 's'));
  const uint32_t crc = Crc32(std::string_view(bytes).substr(0, bytes.size() - 4));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string({static_cast<char>(crc), static_cast<char>(crc >> 8),
                                                         static_cast<char>(crc >> 16), static_cast<char>(crc >> 24)}));
  // 0xCBF43926 is the standard CRC-32 check value for "123456789", which pins the CRC variant.
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926U);
}

// Sets the checksum again after a change, so that the change itself is judged.
std::string Resealed(std::string bytes) {
  // Drops the old CRC and appends a new one, little-endian.
  bytes.resize(bytes.size() - 4);
  const uint32_t crc = Crc32(bytes);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return bytes;
}

TEST(PacketTest, RefusesEveryKindOfBadPacket) {
  struct Case {
    const char* name;
    std::function<std::string(std::string)> spoil;
    const char* error;
  };
  // Only "flipped byte" and the truncations keep the old CRC; the other cases reseal it. "huge
  // count" sets byte 88, the high byte of the standings count, making it 0xFF000001. "version 2
  // read as 1" relabels the export, and the larger version-2 layout then expects more bytes than
  // exist.
  const std::vector<Case> cases = {
      {"empty", [](std::string) { return std::string(); }, "shorter"},
      {"magic", [](std::string b) { b[0] = 'X'; return Resealed(b); }, "magic"},
      {"flipped byte", [](std::string b) { b[200] ^= 1; return b; }, "checksum"},
      {"cut short", [](std::string b) { return b.substr(0, b.size() - 1); }, "cut short: 2333 bytes where its counts make 2334"},
      {"one record less", [](std::string b) { return Resealed(b.erase(97, 251)); }, "cut short"},
      {"extra byte", [](std::string b) { b.insert(100, 1, 'x'); return Resealed(b); }, "longer than its header says"},
      {"version 3", [](std::string b) { b[8] = 3; return Resealed(b); }, "version 3"},
      {"version 2 read as 1", [](std::string b) { b[8] = 2; return Resealed(b); }, "cut short"},
      {"cut short by a record", [](std::string b) { return b.substr(0, b.size() - 991); }, "cut short"},
      {"kind 9", [](std::string b) { b[10] = 9; return Resealed(b); }, "kind 9"},
      {"sender", [](std::string b) { b[13] = 'x'; return Resealed(b); }, "address"},
      {"record-1 flag 2", [](std::string b) { b[84] = 2; return Resealed(b); }, "record-1 flag"},
      {"huge count", [](std::string b) { b[88] = '\xFF'; return Resealed(b); }, "cut short"},
      {"export with record 1", [](std::string b) { b[10] = 2; return Resealed(b); }, "without record 1"},
      {"messages with standings", [](std::string b) { b[10] = 3; return Resealed(b); }, "standings in a messages"},
  };
  // Every case spoils the same good 2334-byte export.
  const std::string good = EncodePacket(Export());
  for (const Case& c : cases) {
    const DecodedPacket decoded = DecodePacket(c.spoil(good));
    EXPECT_FALSE(decoded.packet.has_value()) << c.name;
    EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.name << ": " << decoded.error;
  }
  // These packets encode without complaint, but decoding refuses them by kind.
  Packet exportWithTenBest = Export();
  exportWithTenBest.tenBest = "x";
  EXPECT_NE(DecodePacket(EncodePacket(exportWithTenBest)).error.find("ten-best"), std::string::npos);
  Packet standingsWithMessages = Standings();
  standingsWithMessages.messages = {std::string(991, 'm')};
  EXPECT_NE(DecodePacket(EncodePacket(standingsWithMessages)).error.find("messages in a standings"), std::string::npos);
}

const LeagueKey kAlphaKey = *ParseLeagueKey(std::string(64, 'a'));
const LeagueKey kBravoKey = *ParseLeagueKey(std::string(64, 'b'));
const FtnAddress kAlpha{1, 100, 2, 0};
const FtnAddress kBravo{1, 100, 3, 0};

TEST(PacketTest, Version2CarriesTheEpochAndASignatureForEachReceiver) {
  const std::string bytes = EncodePacket(Standings(), {{kAlpha, kAlphaKey}, {kBravo, kBravoKey}});
  EXPECT_EQ(bytes.substr(8, 2), std::string("\x02\x00", 2));
  EXPECT_EQ(bytes.substr(97, 8), "\x08\x07\x06\x05\x04\x03\x02\x01");
  EXPECT_EQ(bytes.substr(105, 2), std::string("\x02\x00", 2));
  // 107 header bytes, then record 1 and two standings (3·251 = 753), then the 13-byte ten-best,
  // for 873 bytes. Each signer adds a 24-byte address and 32 bytes.
  const size_t signedLength = 107 + 3 * 251 + Standings().tenBest.size();
  ASSERT_EQ(bytes.size(), signedLength + 2 * (24 + 32) + 4);
  // The first signer's address comes right after the signed bytes, space-padded to 24.
  EXPECT_EQ(bytes.substr(signedLength, 24), "1:100/2" + std::string(17, ' '));
  // The size taken from the header alone already counts the signatures.
  EXPECT_EQ(PacketSizeFromHeader(std::string_view(bytes).substr(0, kPacketHeaderLength)).bytes, bytes.size());

  const DecodedPacket decoded = DecodePacket(bytes);
  ASSERT_TRUE(decoded.packet.has_value()) << decoded.error;
  ExpectSame(*decoded.packet, Standings());
  EXPECT_TRUE(SignedFor(decoded.checked, kAlpha, kAlphaKey));
  EXPECT_TRUE(SignedFor(decoded.checked, kBravo, kBravoKey));
  // A signature holds only for its own address and key pair.
  EXPECT_FALSE(SignedFor(decoded.checked, kBravo, kAlphaKey));  // Alpha's key cannot speak for Bravo
  EXPECT_FALSE(SignedFor(decoded.checked, {1, 100, 4, 0}, kAlphaKey));
}

TEST(PacketTest, AnyChangeToASignedPacketBreaksItsSignature) {
  const std::string good = EncodePacket(Standings(), {{kAlpha, kAlphaKey}});
  // The flipped bytes are in the sender, sequence, epoch and a record. Resealing leaves only the
  // signature to catch the change.
  for (const size_t at : {size_t{13}, size_t{72}, size_t{98}, size_t{200}}) {  // sender, sequence, epoch, a record
    std::string bytes = good;
    bytes[at] ^= 1;
    bytes = Resealed(bytes);
    const DecodedPacket decoded = DecodePacket(bytes);
    EXPECT_FALSE(decoded.packet && SignedFor(decoded.checked, kAlpha, kAlphaKey)) << "byte " << at;
  }
  std::string epochZero = good;
  epochZero.replace(97, 8, std::string(8, '\0'));
  // A version-2 packet with epoch 0 is refused outright.
  EXPECT_NE(DecodePacket(Resealed(epochZero)).error.find("epoch 0"), std::string::npos);
  const std::string unsignedBytes = EncodePacket(Export());
  EXPECT_FALSE(SignedFor(DecodePacket(unsignedBytes).checked, kAlpha, kAlphaKey));
}

TEST(PacketTest, FileNamesSortBySenderThenSequence) {
  PacketHeader header = Export().header;
  // Sequence 1 is written with ten digits.
  EXPECT_EQ(PacketFileName(header), "2-5020-1042-7-0000000001-1.tlp");
  header.sequence = 10;
  const std::string ten = PacketFileName(header);
  header.sequence = 9;
  // Zero padding makes sequence 9 sort before 10 as strings.
  EXPECT_LT(PacketFileName(header), ten);
  header.senderBbs = "../../etc/passwd";
  // A BBS name with slashes never reaches the file name.
  EXPECT_EQ(PacketFileName(header).find('/'), std::string::npos);
}

}  // namespace
}  // namespace tovrak::exchange
