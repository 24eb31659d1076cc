/*
 * Tests that a player record decodes from and encodes to its fixed byte layout: a 2-byte month, a
 * 30-byte name, an 8-byte number, two 2-byte counts, a 5-byte percentage, a 2-byte count, an
 * 8-byte date, a 2-byte count, a 1-byte flag and 80 reserved bytes, 142 in all. The round trips
 * check that encoding then decoding keeps what fits and clamps what doesn't, and that a buffer of
 * the wrong length raises a platform::Fault.
 */
#include "tovrak/records/player_record.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fault.h"

namespace tovrak {
namespace {

// Copies the text's chars as bytes, embedded zero bytes included, since the std::string keeps its
// full length.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A record as another program of the door's would have written it.
const std::string kFixture = std::string("03") + "JANE DOE" + std::string(22, ' ') +
                             std::string("\x00\x00\x00\x00\x00\x00\x29\x40", 8) +  // 12.5
                             std::string("\x02\x01", 2) +                          // 258 won
                             std::string("\xFE\xFF", 2) +                          // -2 lost
                             " .992" + std::string("\x2C\x01", 2) +                // 300 this month
                             "03-14-26" + std::string("\x07\x00", 2) + "N" + std::string(80, 'R');

TEST(PlayerRecordTest, DecodesEveryFieldAtItsOffset) {
  // Guards the fixture itself: 2+30+8+2+2+5+2+8+2+1+80 bytes must equal the record length before
  // any field offset means anything.
  ASSERT_EQ(kFixture.size(), kPlayerRecordLength);
  const PlayerRecord record = DecodePlayerRecord(Bytes(kFixture));
  EXPECT_EQ(record.createdMonth, "03");
  EXPECT_EQ(record.playerName, "JANE DOE" + std::string(22, ' '));
  EXPECT_EQ(record.hallNumber, 12.5);
  EXPECT_EQ(record.gamesWon, 258);
  EXPECT_EQ(record.gamesLost, -2);
  EXPECT_EQ(record.winPct, " .992");
  EXPECT_EQ(record.monthGames, 300);
  EXPECT_EQ(record.lastOnDate, "03-14-26");
  EXPECT_EQ(record.todayGames, 7);
  EXPECT_EQ(record.ansiFlag, "N");
  EXPECT_EQ(record.reserved[0], 'R');
  EXPECT_EQ(record.reserved[79], 'R');
}

TEST(PlayerRecordTest, EncodesByteForByte) {
  // What was read is written back unchanged, reserved bytes included.
  EXPECT_EQ(EncodePlayerRecord(DecodePlayerRecord(Bytes(kFixture))), Bytes(kFixture));

  // A new record: texts padded, the reserved bytes blank.
  PlayerRecord fresh;
  fresh.createdMonth = "12";
  fresh.playerName = "AL";
  fresh.monthGames = 1;
  fresh.lastOnDate = "12-01-26";
  fresh.todayGames = 1;
  // A default record encodes its number and both counts as zero bytes, its percentage as "0.000"
  // and its flag as "Y".
  const std::string expected = std::string("12") + "AL" + std::string(28, ' ') + std::string(8, '\0') +
                               std::string(4, '\0') + "0.000" + std::string("\x01\x00", 2) + "12-01-26" +
                               std::string("\x01\x00", 2) + "Y" + std::string(80, ' ');
  EXPECT_EQ(EncodePlayerRecord(fresh), Bytes(expected));
}

TEST(PlayerRecordTest, CountsAndTextsKeepTheirWidths) {
  PlayerRecord record;
  record.playerName = std::string(35, 'X');  // cut to 30
  record.gamesWon = 40000;                   // held at the 16-bit limits
  record.gamesLost = -40000;
  const PlayerRecord back = DecodePlayerRecord(EncodePlayerRecord(record));
  EXPECT_EQ(back.playerName, std::string(30, 'X'));
  EXPECT_EQ(back.gamesWon, 32767);
  EXPECT_EQ(back.gamesLost, -32768);
}

TEST(PlayerRecordTest, AWrongLengthIsAFault) {
  try {
    // Dropping the first byte leaves 141 bytes, one short of a record.
    DecodePlayerRecord(Bytes(kFixture.substr(1)));
    ADD_FAILURE() << "no fault";
  } catch (const platform::Fault& fault) {
    EXPECT_EQ(fault.Number(), platform::kFaultBadRecordNumber);
  }
}

}  // namespace
}  // namespace tovrak
