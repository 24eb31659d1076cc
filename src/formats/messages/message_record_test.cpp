#include "formats/messages/message_record.h"

#include "core/league_name.h"
#include "core/text_util.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/fault.h"

namespace tovrak {
namespace {

MessageRecord Sample() {
  MessageRecord record{.readFlag = 1,
                       .toName = "MARY JONES",
                       .fromName = "JOHN SMITH",
                       .msgDate = "03-14-2026",
                       .fromBbs = "HOME BBS",
                       .toBbs = "FAR BBS",
                       .subject = "HELLO",
                       .checkSum = 1234.0};
  record.lines[0] = "first";
  record.lines[6] = "last";
  return record;
}

std::string Text(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
  return std::string(bytes.begin() + offset, bytes.begin() + offset + width);
}

// Layout: every field at its offset, padded; the reserved areas blank.
TEST(MessageRecordTest, EncodesFieldsAtTheirOffsets) {
  const std::vector<uint8_t> bytes = EncodeMessageRecord(Sample());
  ASSERT_EQ(bytes.size(), kMessageRecordLength);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(Text(bytes, 2, 25), "MARY JONES" + std::string(15, ' '));
  EXPECT_EQ(Text(bytes, 27, 25), "JOHN SMITH" + std::string(15, ' '));
  EXPECT_EQ(Text(bytes, 52, 10), "03-14-2026");
  EXPECT_EQ(Text(bytes, 62, 35), "HOME BBS" + std::string(27, ' '));
  EXPECT_EQ(Text(bytes, 97, 35), "FAR BBS" + std::string(28, ' '));
  EXPECT_EQ(Text(bytes, 132, 80), "first" + std::string(75, ' '));
  EXPECT_EQ(Text(bytes, 612, 80), "last" + std::string(76, ' '));
  EXPECT_EQ(Text(bytes, 692, 241), std::string(241, ' '));
  EXPECT_EQ(Text(bytes, 933, 35), "HELLO" + std::string(30, ' '));
  // 1234.0 as a little-endian IEEE double: 0x40934800 00000000.
  EXPECT_EQ(Text(bytes, 968, 8), std::string("\0\0\0\0\0\x48\x93\x40", 8));
  EXPECT_EQ(Text(bytes, 976, 15), std::string(15, ' '));
}

TEST(MessageRecordTest, DecodesWhatItEncodes) {
  const MessageRecord back = DecodeMessageRecord(EncodeMessageRecord(Sample()));
  EXPECT_EQ(back.readFlag, 1);
  EXPECT_EQ(back.toName, "MARY JONES" + std::string(15, ' '));
  EXPECT_EQ(back.toBbs, "FAR BBS" + std::string(28, ' '));
  EXPECT_EQ(back.lines[6], "last" + std::string(76, ' '));
  EXPECT_EQ(back.checkSum, 1234.0);
}

// Written over a record read from the file, the reserved areas keep what
// another program left there.
TEST(MessageRecordTest, EncodeIntoKeepsTheReservedAreas) {
  std::vector<uint8_t> bytes(kMessageRecordLength, 'r');
  EncodeMessageRecordInto(Sample(), bytes);
  std::vector<uint8_t> expected = EncodeMessageRecord(Sample());
  std::fill_n(expected.begin() + 692, 241, 'r');
  std::fill_n(expected.begin() + 976, 15, 'r');
  EXPECT_EQ(bytes, expected);
}

TEST(MessageRecordTest, RejectsAnotherLength) {
  const std::vector<uint8_t> shortRecord(990, ' ');
  EXPECT_THROW(DecodeMessageRecord(shortRecord), platform::Fault);
  EXPECT_THROW(DecodeMessageAddress(shortRecord), platform::Fault);
}

// Counting and marking look only at the read flag and the recipient.
TEST(MessageRecordTest, AddressAndReadFlagAloneAreReadAndWritten) {
  std::vector<uint8_t> bytes = EncodeMessageRecord(Sample());
  const MessageRecord address = DecodeMessageAddress(bytes);
  EXPECT_EQ(address.readFlag, 1);
  EXPECT_EQ(address.toName, "MARY JONES" + std::string(15, ' '));
  EXPECT_EQ(address.toBbs, "FAR BBS" + std::string(28, ' '));
  EXPECT_EQ(address.fromName, "");
  EXPECT_EQ(address.lines[0], "");

  std::vector<uint8_t> expected = bytes;
  expected[0] = 7;
  EncodeReadFlagInto(7, bytes);
  EXPECT_EQ(bytes, expected);
}

// Check sum: the codes of the sender padded to 30, the recipient to 25, the
// subject to 35 and line 1 to 80.
TEST(MessageRecordTest, CheckSumCoversPaddedFields) {
  MessageRecord record{.toName = "B", .subject = "C"};
  record.lines[0] = "D";
  record.lines[1] = "not counted";
  const double blanks = 32.0 * (29 + 24 + 34 + 79);
  EXPECT_EQ(MessageCheckSum("A", record), 'A' + 'B' + 'C' + 'D' + blanks);
}

TEST(MessageRecordTest, WaitingFor) {
  struct Case {
    int readFlag;
    std::string toName;
    std::string toBbs;
    bool waiting;
  };
  const Case cases[] = {
      {0, "JOHN SMITH", "HOME BBS", true},
      {0, "JOHN SMITH     ", "HOME BBS     ", true},  // trailing blanks do not count
      {1, "JOHN SMITH", "HOME BBS", false},          // read already
      {0, "JOHN SMITH", "FAR BBS", false},           // same name, another BBS
      {0, "john smith", "HOME BBS", false},          // exact comparison
      {0, " JOHN SMITH", "HOME BBS", false},         // a leading blank is another name
  };
  for (const Case& c : cases) {
    const MessageRecord record{.readFlag = c.readFlag, .toName = c.toName, .toBbs = c.toBbs};
    EXPECT_EQ(WaitingFor(record, "JOHN SMITH", "HOME BBS"), c.waiting) << c.toName << "/" << c.toBbs;
  }
}

// A name longer than the record's 25 characters: the message written to its
// league name waits for that player only; one written before the check letter
// (the name's first 25 characters) is still found.
TEST(MessageRecordTest, WaitingForALongName) {
  const std::string haugh = "BARTHOLOMEW FEATHERSTONEHAUGH";
  const std::string haxx = "BARTHOLOMEW FEATHERSTONEHAXX";
  const MessageRecord toHaugh = DecodeMessageRecord(EncodeMessageRecord({.toName = LeagueName(haugh), .toBbs = "HOME BBS"}));
  EXPECT_TRUE(WaitingFor(toHaugh, haugh, "HOME BBS"));
  EXPECT_FALSE(WaitingFor(toHaugh, haxx, "HOME BBS"));
  const MessageRecord older = DecodeMessageRecord(EncodeMessageRecord({.toName = haugh, .toBbs = "HOME BBS"}));
  EXPECT_EQ(TrimRight(older.toName), "BARTHOLOMEW FEATHERSTONEH");
  EXPECT_TRUE(WaitingFor(older, haugh, "HOME BBS"));
}

}  // namespace
}  // namespace tovrak
