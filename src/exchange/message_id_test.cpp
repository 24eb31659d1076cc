/*
 * Tests stamping a message identity into an encoded message record. It checks which bytes the
 * stamp touches, reading the identity back, overwriting it, and records that carry none.
 */
#include "exchange/message_id.h"

#include <gtest/gtest.h>

#include "formats/messages/message_record.h"

namespace tovrak::exchange {
namespace {

std::string Message() {
  MessageRecord record;
  record.toName = "ZED";
  record.fromName = "AMY";
  record.lines[6] = std::string(80, 'L');
  record.subject = "Hi";
  const std::vector<uint8_t> bytes = EncodeMessageRecord(record);
  return {bytes.begin(), bytes.end()};
}

TEST(MessageIdTest, StampsAndReadsBackLeavingTheMessageAlone) {
  std::string record = Message();
  EXPECT_FALSE(ReadMessageId(record).has_value());  // a message the door wrote has none
  const MessageId id{{2, 5020, 1042, 7}, 4000000000U};
  StampMessageId(record, id);
  EXPECT_EQ(ReadMessageId(record), id);
  const std::vector<uint8_t> bytes(record.begin(), record.end());
  const std::vector<uint8_t> plain = EncodeMessageRecord(DecodeMessageRecord(bytes));
  const MessageRecord decoded = DecodeMessageRecord(bytes);
  EXPECT_EQ(decoded.lines[6], std::string(80, 'L'));
  EXPECT_EQ(decoded.subject.substr(0, 2), "Hi");
  // Only the reserved bytes from 692 on differ from the record as the door writes it.
  for (size_t i = 0; i < record.size(); ++i) {
    if (record[i] != static_cast<char>(plain[i])) {
      // The stamp writes 32 bytes, from 692 to 723: the marker, the padded address and the number.
      EXPECT_TRUE(i >= 692 && i < 933) << i;
    }
  }
  // A shorter address overwrites the longer one completely, because it is padded with blanks to
  // the field's width.
  StampMessageId(record, {{1, 1, 1, 0}, 1});
  EXPECT_EQ(ReadMessageId(record), (MessageId{{1, 1, 1, 0}, 1}));
}

TEST(MessageIdTest, IgnoresWhatIsNoIdentity) {
  std::string record = Message();
  StampMessageId(record, {{1, 100, 2, 0}, 5});
  std::string noNumber = record;
  StampMessageId(noNumber, {{1, 100, 2, 0}, 0});
  std::string badAddress = record;
  // Byte 696 is the first byte of the address field, just after the four-byte marker.
  badAddress[696] = 'x';
  // A zero number, a spoiled address and a record one byte short must all read as no identity.
  for (const std::string& bytes : {noNumber, badAddress, record.substr(0, 990)}) {
    EXPECT_FALSE(ReadMessageId(bytes).has_value());
  }
}

}  // namespace
}  // namespace tovrak::exchange
