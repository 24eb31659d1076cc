/*
 * Tests the ranking with records built by NewStanding from a name, BBS, wins and losses. They
 * check the order rules, a ten-place board fed a thousand offers, record 1's fields and its
 * placeholder when nobody has won, and the 79-column ten-best layout.
 */
#include "exchange/hub_ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "exchange/hub_accept.h"
#include "formats/records/player_record.h"

namespace tovrak::exchange {
namespace {

// Every record gets the same last-on date; only the name, BBS, wins and losses vary between
// players.
std::string Record(const std::string& bbs, const std::string& name, int won, int lost) {
  const std::vector<uint8_t> bytes =
      NewStanding({.playerName = name, .gamesWon = won, .gamesLost = lost, .lastOnDate = "12-01-26"}, bbs);
  return {bytes.begin(), bytes.end()};
}

// The pointers refer into `records`, which outlives the call; a count of 10 matches the hub's
// ten-best list.
std::vector<Standing> LeadersOf(const std::vector<std::string>& records, size_t count = 10) {
  std::vector<const std::string*> pointers;
  for (const std::string& record : records) pointers.push_back(&record);
  return Leaders(pointers, count);
}

std::vector<std::string> Names(const std::vector<Standing>& players) {
  std::vector<std::string> names;
  for (const Standing& player : players) names.push_back(player.playerName);
  return names;
}

TEST(HubRankingTest, MostWonThenBetterShareThenName) {
  const std::vector<std::string> records = {
      Record("ALPHA BBS", "FEW WINS", 3, 0),     Record("BETA BBS", "MORE LOSSES", 9, 6),
      Record("ALPHA BBS", "BEST SHARE", 9, 1),   Record("GAMMA BBS", "NO WINS", 0, 12),
      Record("GAMMA BBS", "ZED SAME", 9, 1),     Record("BETA BBS", "ADAM SAME", 9, 1),
  };
  // ADAM SAME, BEST SHARE and ZED SAME are all 9–1 with a share of 0.9, so name order decides.
  // MORE LOSSES at 9–6 follows, then FEW WINS with 3. NO WINS has no wins and is dropped.
  EXPECT_EQ(Names(LeadersOf(records)),
            (std::vector<std::string>{"ADAM SAME", "BEST SHARE", "ZED SAME", "MORE LOSSES", "FEW WINS"}));
  // With a count of 2, only the first two of the full order are kept.
  EXPECT_EQ(Names(LeadersOf(records, 2)), (std::vector<std::string>{"ADAM SAME", "BEST SHARE"}));
}

// A league far bigger than the board: the best arrive last, first and in
// between, and the board keeps exactly the best, in order.
TEST(HubRankingTest, ABoardOfTenKeepsTheBestOfAThousandOfferedOneAtATime) {
  LeaderBoard board(10);
  // At a count of 10 the board trims at every 56th held player, so the thousand offers exercise
  // many trims. Only ten players reach 99 wins, and they arrive scattered through the sequence.
  for (int i = 0; i < 1000; ++i) {
    const int won = (i * 37) % 1000 / 10;  // 0..99, each ten times
    board.Offer(Record("BBS " + std::to_string(i % 7), "P" + std::to_string(1000 + i), won, 1));
  }
  const std::vector<Standing> best = board.Leaders();
  ASSERT_EQ(best.size(), 10u);
  // Every kept player is 99–1, so wins and share tie and the distinct "P1xxx" names decide the
  // order.
  for (const Standing& player : best) EXPECT_EQ(player.won, 99) << player.playerName;
  EXPECT_TRUE(std::is_sorted(best.begin(), best.end(),
                             [](const Standing& a, const Standing& b) { return a.playerName < b.playerName; }));
}

TEST(HubRankingTest, ScoreToBeatIsTheLeadersWins) {
  const std::vector<std::string> records = {Record("Beta BBS", "CASEY", 7, 2), Record("Alpha BBS", "ROBIN", 11, 4)};
  const std::string record = ScoreToBeatRecord(LeadersOf(records), "07");
  // Record 1 is exactly as long as a standing record.
  ASSERT_EQ(record.size(), kStandingRecordLength);
  const ScoreToBeat top = DecodeScoreToBeat(RecordBytes(record));
  EXPECT_EQ(top.league, "07");
  // The trimmed leader name comes back padded with blanks to its 25-byte field.
  EXPECT_EQ(top.holderName, "ROBIN                    ");
  EXPECT_EQ(top.holderBbs.substr(0, 10), "Alpha BBS ");
  EXPECT_EQ(top.score, 11.0);
}

TEST(HubRankingTest, NobodyWonKeepsThePlaceholder) {
  const std::string record = ScoreToBeatRecord(LeadersOf({Record("Beta BBS", "CASEY", 0, 2)}), "07");
  const std::vector<uint8_t> fresh = NewScoreToBeatRecord();
  // The bytes from 24 on match a new record, so no leader was written; the league code sits in
  // bytes 22–23.
  EXPECT_EQ(record.substr(24), std::string(fresh.begin() + 24, fresh.end()));
  EXPECT_EQ(record.substr(22, 2), "07");
  EXPECT_NE(TenBestText({}, "07").find("No games won in the league yet."), std::string::npos);
}

TEST(HubRankingTest, TenBestFitsEightyColumns) {
  std::vector<std::string> records;
  for (int i = 0; i < 12; ++i) {
    // There are twelve players with 100 to 111 wins; the two with 100 and 101 fall off the list.
    // Each name is longer than the 25-character column, and each BBS name is 35 characters.
    records.push_back(Record(std::string(35, 'B'), "PLAYER " + std::string(20, char('A' + i)), 100 + i, 3));
  }
  const std::string text = TenBestText(LeadersOf(records), "01");
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    EXPECT_LE(line.size(), 79u) << line;
    lines.push_back(line);
  }
  // Four lines come before the ten players: the title, the rule, a blank line and the header.
  ASSERT_EQ(lines.size(), 4u + 10u);
  EXPECT_NE(lines[0].find("The Ten Best"), std::string::npos);
  EXPECT_EQ(lines[3], "No. Player Name               BBS Name                          Won  Lost   PCT");
  // The names are 27 characters: stored as 24 and a check letter.
  EXPECT_EQ(lines[4], " 1. PLAYER LLLLLLLLLLLLLLLLLe BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB   111     3  .974");
  EXPECT_EQ(lines[13].substr(0, 4), "10. ");
}

}  // namespace
}  // namespace tovrak::exchange
