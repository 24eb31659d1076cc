/*
 * Pins the standings records byte for byte: the first record of a new file, a new player entry,
 * and the bytes an update leaves alone. It also checks that a wrong length is a fault and how
 * ScoreText writes numbers. Local supplies one player with known counts, a percentage and a date.
 */
#include "formats/league/standing_record.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/league_name.h"
#include "platform/fault.h"
#include "formats/league/standings_table.h"

namespace tovrak {
namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

PlayerRecord Local(const std::string& name) {
  PlayerRecord player;
  player.playerName = name;
  player.gamesWon = 300;
  player.gamesLost = 2;
  player.winPct = " .993";
  player.monthGames = 17;
  player.lastOnDate = "03-14-26";
  return player;
}

// Basic: the record a new file starts with.
TEST(StandingRecordTest, NewScoreToBeatRecordIsByteExact) {
  // League "00" sits at 22, the cut name at 24..48, zeros run to 59, the 8-byte score and 8 spare
  // zero bytes fill 60..75, the blank holder BBS takes 76..110, and zeros fill 111..250.
  const std::string expected = std::string(22, '\0') + "00" + "No Prior Score-To-Beat As" + std::string(11, '\0') +
                               std::string(16, '\0') + std::string(35, ' ') + std::string(140, '\0');
  ASSERT_EQ(expected.size(), kStandingRecordLength);
  EXPECT_EQ(Text(NewScoreToBeatRecord()), expected);
  const ScoreToBeat top = DecodeScoreToBeat(NewScoreToBeatRecord());
  EXPECT_EQ(top.holderName, "No Prior Score-To-Beat As");
  EXPECT_EQ(top.score, 0.0);
  EXPECT_EQ(top.holderBbs, std::string(35, ' '));
}

// A new standing: a 30-character name keeps its first 25; won 300 is 0x012C.
TEST(StandingRecordTest, NewStandingIsByteExact) {
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
  // A name of 30 characters is stored as its league name: 24 and a check letter.
  const std::string expected = std::string("Night Owl") + std::string(26, ' ') + LeagueName(name) +
                               std::string(8, '\0') + "TOVRAK0 " + "03-14" + " " + "   " + "   17" +
                               std::string("\x2c\x01\x02\x00", 4) + " .993" + std::string(152, ' ');
  ASSERT_EQ(expected.size(), kStandingRecordLength);
  EXPECT_EQ(Text(NewStanding(Local(name), "Night Owl")), expected);

  const Standing standing = DecodeStanding(NewStanding(Local(name), "Night Owl"));
  // The stored name is the first 24 letters followed by the check letter "c".
  EXPECT_EQ(standing.playerName, name.substr(0, 24) + "c");
  EXPECT_EQ(standing.won, 300);
  EXPECT_EQ(standing.lost, 2);
  EXPECT_EQ(standing.lastOn, "03-14");
  EXPECT_EQ(standing.location, "   ");
}

// An update leaves the league's own fields (score, game id, location, the
// reserved bytes) as the file had them.
TEST(StandingRecordTest, UpdateKeepsTheLeaguesFields) {
  // Filling the record with 'x' shows every byte the update writes, since any byte it leaves keeps
  // its 'x'.
  std::vector<uint8_t> bytes(kStandingRecordLength, 'x');
  UpdateStanding(bytes, Local("ANN"), "Night Owl");
  const std::string text = Text(bytes);
  EXPECT_EQ(text.substr(0, 35), "Night Owl" + std::string(26, ' '));
  EXPECT_EQ(text.substr(35, 41), std::string(41, 'x'));
  // The status at 81 turns blank while the location at 82..84 stays "xxx".
  EXPECT_EQ(text.substr(76, 23), "03-14 xxx   17" + std::string("\x2c\x01\x02\x00", 4) + " .993");
  EXPECT_EQ(text.substr(99), std::string(152, 'x'));
}

// Errors: a record of another length.
TEST(StandingRecordTest, WrongLengthIsAFault) {
  // Both 250 and 252 bytes throw, so the length must be exactly 251 for decoding and for updating
  // alike.
  const std::vector<uint8_t> shorter(250, ' ');
  EXPECT_THROW(DecodeStanding(shorter), platform::Fault);
  EXPECT_THROW(DecodeScoreToBeat(shorter), platform::Fault);
  std::vector<uint8_t> longer(252, ' ');
  EXPECT_THROW(UpdateStanding(longer, Local("ANN"), "B"), platform::Fault);
}

TEST(StandingRecordTest, ScoreText) {
  // The expected text drops the leading zero (".5", "-.25"), writes whole numbers without a point,
  // and writes the exponent with D ("1D+20"). Infinity gives "0".
  const std::pair<double, std::string> cases[] = {
      {0.0, "0"},       {1234.0, "1234"},        {0.5, ".5"},   {-0.25, "-.25"},
      {12.75, "12.75"}, {1e20, "1D+20"},          {-3.0, "-3"},  {0.1, ".1"},
      {std::numeric_limits<double>::infinity(), "0"}, {2.0 / 3.0, ".6666666666666666"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(ScoreText(value), text) << value;
}

}  // namespace
}  // namespace tovrak
