/*
 * Encodes a message, a standing, record 1 of the league file and a ten-best text, each with
 * control bytes in its text fields. It then blanks them and decodes them again. The checks are
 * that those bytes became spaces while numeric fields whose bytes happen to be controls came
 * through unchanged.
 */
#include "exchange/blank_controls.h"

#include <gtest/gtest.h>

#include "formats/league/standing_record.h"
#include "formats/messages/message_record.h"

namespace tovrak::exchange {
namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(BlankControlsTest, BlanksTextFieldsAndKeepsNumbers) {
  MessageRecord message;
  message.toName = "Z\x1B[2J";
  message.fromBbs = "B\x07";
  // Byte 127 counts as a control, so the 80th character of the seventh line must end up blank.
  message.lines[6] = std::string(79, 'x') + "\x7F";
  message.subject = "S\x01";
  message.checkSum = 1e300;  // its bytes hold controls that must stay
  std::string bytes = Text(EncodeMessageRecord(message));
  BlankMessageControls(bytes);
  const MessageRecord cleaned = DecodeMessageRecord(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_EQ(cleaned.toName.substr(0, 5), "Z [2J");
  EXPECT_EQ(cleaned.fromBbs.substr(0, 2), "B ");
  EXPECT_EQ(cleaned.lines[6].back(), ' ');
  EXPECT_EQ(cleaned.subject.substr(0, 2), "S ");
  EXPECT_EQ(cleaned.checkSum, 1e300);
  EXPECT_EQ(cleaned.readFlag, 0);

  PlayerRecord player;
  player.playerName = "P\x1B";
  player.gamesWon = 0x0A0D;  // CR LF as a count
  // A control byte at the start of the percentage text, which lies in the third blanked range.
  player.winPct = "\x08.5";
  std::string standing = Text(NewStanding(player, "Bbs\x1B"));
  BlankStandingControls(standing);
  const Standing decoded = DecodeStanding(std::vector<uint8_t>(standing.begin(), standing.end()));
  EXPECT_EQ(decoded.playerBbs.substr(0, 4), "Bbs ");
  EXPECT_EQ(decoded.playerName.substr(0, 2), "P ");
  EXPECT_EQ(decoded.won, 0x0A0D);
  EXPECT_EQ(decoded.winPct.substr(0, 3), " .5");

  std::string top = Text(NewScoreToBeatRecord());
  // Offsets 24 and 76 fall inside the two text ranges of record 1, which start at 22 and 76.
  top[24] = '\x1B';
  top[76] = '\x1B';
  BlankScoreToBeatControls(top);
  EXPECT_EQ(top.substr(24, 3), " o ");
  EXPECT_EQ(top[76], ' ');
  EXPECT_EQ(top[0], '\0');  // outside the text fields

  std::string tenBest = "1. A\x1B[5m\r\n2. B\t\r\n";
  BlankTenBestControls(tenBest);
  // The tab is blanked; CR and LF are kept.
  EXPECT_EQ(tenBest, "1. A [5m\r\n2. B \r\n");
}

}  // namespace
}  // namespace tovrak::exchange
