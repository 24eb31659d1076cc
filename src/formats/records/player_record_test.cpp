/*
 * Tests the player record's byte layout against a hand-built 142-byte fixture. The tests cover
 * each field decoded at its offset, the percentage's control characters blanked, a decode-encode
 * round trip byte for byte, widths enforced on encode, the length fault, and soundness field by
 * field. Each test decodes the fixture afresh, so no state passes between cases.
 */
#include "formats/records/player_record.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fault.h"

namespace tovrak {
namespace {

// Copies the characters as bytes one for one, so the fixture's embedded NULs and high bytes
// survive.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A record as another program of the door's would have written it.
const std::string kFixture = std::string("03") + "JANE DOE" + std::string(22, ' ') +
                             std::string("\x00\x00\x00\x00\x00\x00\x29\x40", 8) +  // 12.5
                             std::string("\x02\x01", 2) +                          // 258 won
                             std::string("\xFE\xFF", 2) +                          // -2 lost
                             " .992" + std::string("\x2C\x01", 2) +                // 300 this month
                             "03-14-26" + std::string("\x07\x00", 2) + "N" + std::string(80, 'R');

TEST(PlayerRecordTest, DecodesEveryFieldAtItsOffset) {
  // Guards the fixture itself: 2+30+8+2+2+5+2+8+2+1+80 = 142. A mis-sized literal fails here
  // before every offset below shifts.
  ASSERT_EQ(kFixture.size(), kPlayerRecordLength);
  const PlayerRecord record = DecodePlayerRecord(Bytes(kFixture));
  EXPECT_EQ(record.createdMonth, "03");
  EXPECT_EQ(record.playerName, "JANE DOE" + std::string(22, ' '));
  // Bytes 00 00 00 00 00 00 29 40, read little-endian, are the IEEE double 0x4029000000000000,
  // which is 12.5.
  EXPECT_EQ(record.hallNumber, 12.5);
  EXPECT_EQ(record.gamesWon, 258);
  // FE FF read as a signed little-endian 16-bit word is -2, so counts decode signed.
  EXPECT_EQ(record.gamesLost, -2);
  EXPECT_EQ(record.winPct, " .992");
  EXPECT_EQ(record.monthGames, 300);
  EXPECT_EQ(record.lastOnDate, "03-14-26");
  EXPECT_EQ(record.todayGames, 7);
  EXPECT_EQ(record.ansiFlag, "N");
  EXPECT_EQ(record.reserved[0], 'R');
  EXPECT_EQ(record.reserved[79], 'R');
}

TEST(PlayerRecordTest, ControlCharactersOfThePercentageAreReadAsBlanks) {
  // The percentage is shown on the lists, the bulletins and the game screen.
  std::string bytes = kFixture;
  // Overwrites all five percentage bytes with ESC, '.', '9', DEL and 0x01. The three control bytes
  // become blanks and the printable ones stay.
  bytes.replace(44, 5, "\x1b.9\x7f\x01");
  EXPECT_EQ(DecodePlayerRecord(Bytes(bytes)).winPct, " .9  ");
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
  // The double and the won and lost counts encode as NUL bytes, not blanks. Only texts are padded
  // with ' ', and the reserved array starts out blank.
  const std::string expected = std::string("12") + "AL" + std::string(28, ' ') + std::string(8, '\0') +
                               std::string(4, '\0') + "0.000" + std::string("\x01\x00", 2) + "12-01-26" +
                               std::string("\x01\x00", 2) + "Y" + std::string(80, ' ');
  EXPECT_EQ(EncodePlayerRecord(fresh), Bytes(expected));
}

TEST(PlayerRecordTest, CountsAndTextsKeepTheirWidths) {
  PlayerRecord record;
  record.playerName = std::string(35, 'X');  // cut to 30
  // Without the clamp, 40000 and -40000 would wrap to -25536 and 25536.
  record.gamesWon = 40000;                   // held at the 16-bit limits
  record.gamesLost = -40000;
  const PlayerRecord back = DecodePlayerRecord(EncodePlayerRecord(record));
  EXPECT_EQ(back.playerName, std::string(30, 'X'));
  EXPECT_EQ(back.gamesWon, 32767);
  EXPECT_EQ(back.gamesLost, -32768);
}

TEST(PlayerRecordTest, AWrongLengthIsAFault) {
  try {
    // One byte short, 141 bytes: the decode must throw platform::Fault carrying the bad-record
    // number instead of reading a short record.
    DecodePlayerRecord(Bytes(kFixture.substr(1)));
    ADD_FAILURE() << "no fault";
  } catch (const platform::Fault& fault) {
    EXPECT_EQ(fault.Number(), platform::kFaultBadRecordNumber);
  }
}

// What passes for a record the door wrote, field by field.
TEST(PlayerRecordTest, SoundRecords) {
  struct Case {
    const char* what;
    void (*damage)(PlayerRecord&);
    bool sound;
  };
  // '\x8E' is above 0x7F, so it passes the printable test, while ESC and DEL fail it.
  const Case cases[] = {
      {"as written", [](PlayerRecord&) {}, true},
      {"December", [](PlayerRecord& r) { r.createdMonth = "12"; }, true},
      {"a CP437 letter in the name", [](PlayerRecord& r) { r.playerName[3] = '\x8E'; }, true},
      {"month 00", [](PlayerRecord& r) { r.createdMonth = "00"; }, false},
      {"month 13", [](PlayerRecord& r) { r.createdMonth = "13"; }, false},
      {"month 1 and a blank", [](PlayerRecord& r) { r.createdMonth = "1 "; }, false},
      {"a blank date", [](PlayerRecord& r) { r.lastOnDate = "        "; }, false},
      {"a date with slashes", [](PlayerRecord& r) { r.lastOnDate = "03/14/26"; }, false},
      {"a letter in the date", [](PlayerRecord& r) { r.lastOnDate = "03-1x-26"; }, false},
      {"games won below 0", [](PlayerRecord& r) { r.gamesWon = -1; }, false},
      {"games lost below 0", [](PlayerRecord& r) { r.gamesLost = -2; }, false},
      {"month's games below 0", [](PlayerRecord& r) { r.monthGames = -3; }, false},
      {"today's games below 0", [](PlayerRecord& r) { r.todayGames = -4; }, false},
      {"a control character in the name", [](PlayerRecord& r) { r.playerName[0] = '\x1B'; }, false},
      {"a DEL in the name", [](PlayerRecord& r) { r.playerName[29] = '\x7F'; }, false},
  };
  for (const Case& c : cases) {
    PlayerRecord record = DecodePlayerRecord(Bytes(kFixture));
    // The fixture's -2 games lost would make every case unsound, so it is set to 2 first and each
    // case then changes one field.
    record.gamesLost = 2;
    c.damage(record);
    EXPECT_EQ(IsSoundPlayerRecord(record), c.sound) << c.what;
  }
}

}  // namespace
}  // namespace tovrak
