/*
 * Ranks the league's players and renders the two things built from that ranking: record 1 of the
 * league file and the ten-best text. LeaderBoard::Offer decodes each standing record, drops
 * players with no wins and appends the rest. Whenever the list reaches 4×count_+16 entries, Trim
 * cuts it back to the best count_ with a partial sort, so memory stays bounded however many
 * records pass through. Leaders() trims once more and returns the list in order, and
 * ScoreToBeatRecord and TenBestText both take that ordered list.
 */
#include "exchange/hub_ranking.h"

#include <algorithm>

#include "core/fixed_width.h"
#include "core/format_win_pct.h"
#include "core/text_util.h"
#include "exchange/hub_accept.h"
#include "platform/files/record_image.h"

namespace tovrak::exchange {

namespace {

constexpr size_t kLineWidth = 79;

// A player with no games gets 0 instead of dividing by zero; for example, 9 won and 1 lost gives
// 0.9.
double WinShare(const Standing& player) {
  const int games = player.won + player.lost;
  return games > 0 ? static_cast<double>(player.won) / games : 0.0;
}

// Strict ordering for partial_sort: more wins first, then the higher share (9–1 at 0.9 beats 9–6
// at 0.6), then name, then BBS. Two records equal in all four compare false both ways.
bool Ahead(const Standing& a, const Standing& b) {
  if (a.won != b.won) return a.won > b.won;
  if (WinShare(a) != WinShare(b)) return WinShare(a) > WinShare(b);
  if (a.playerName != b.playerName) return a.playerName < b.playerName;
  return a.playerBbs < b.playerBbs;
}

// `text` cut or padded with blanks to `width`, on the left or the right.
std::string Column(const std::string& text, size_t width, bool right = false) {
  // Trailing blanks of the fixed-width fields are dropped before cutting, and cutting to `width`
  // keeps cut.size() ≤ width, so the pad size never wraps.
  std::string cut = TrimRight(text).substr(0, width);
  const std::string pad(width - cut.size(), ' ');
  return right ? pad + cut : cut + pad;
}

std::string Row(const std::string& rank, const std::string& name, const std::string& bbs, const std::string& won,
                const std::string& lost, const std::string& pct) {
  // The column widths 3+25+31+5+5+5 plus five separating blanks add up to exactly 79, which is
  // kLineWidth. A 35-character BBS name loses its last four characters.
  return Column(rank, 3, true) + " " + Column(name, 25) + " " + Column(bbs, 31) + " " + Column(won, 5, true) + " " +
         Column(lost, 5, true) + " " + Column(pct, 5, true);
}

std::string Centred(const std::string& text) {
  return CentringBlanks(text.size(), kLineWidth, HalfBlank::kDropped) + text;
}

// The percentage as the standings show it.
std::string PercentText(const Standing& player) { return ShownWinPct(WinPctText(player.won, player.lost)); }

}  // namespace

void LeaderBoard::Offer(std::string_view record) {
  Standing player = DecodeStanding(RecordBytes(record));
  // Winless players never enter the board, so they are never ranked and never counted toward the
  // trim threshold.
  if (player.won <= 0) return;
  // Trimmed so that names compare and print without padding; PutText pads them again when record 1
  // is written.
  player.playerName = TrimRight(player.playerName);
  player.playerBbs = TrimRight(player.playerBbs);
  players_.push_back(std::move(player));
  // With count_ 10, the list is trimmed each time it reaches 56 players and falls back to 10.
  if (players_.size() >= 4 * count_ + 16) Trim();
}

void LeaderBoard::Trim() {
  // The min keeps resize from growing the list with default Standings when fewer than count_
  // players were offered.
  const size_t kept = std::min(count_, players_.size());
  std::partial_sort(players_.begin(), players_.begin() + static_cast<std::ptrdiff_t>(kept), players_.end(), Ahead);
  players_.resize(kept);
}

std::vector<Standing> LeaderBoard::Leaders() {
  // Trimming here makes the result sorted and at most count_ long, even when the threshold was
  // never reached.
  Trim();
  return players_;
}

std::vector<Standing> Leaders(const std::vector<const std::string*>& records, size_t count) {
  LeaderBoard board(count);
  for (const std::string* record : records) board.Offer(*record);
  return board.Leaders();
}

std::string ScoreToBeatRecord(const std::vector<Standing>& leaders, const std::string& leagueCode) {
  std::vector<uint8_t> bytes = NewScoreToBeatRecord();
  platform::PutText(bytes, 22, 2, leagueCode);
  // With no leader, everything past the league code keeps the new record's placeholder bytes.
  if (!leaders.empty()) {
    platform::PutText(bytes, 24, 25, leaders.front().playerName);
    // The wins are stored as a double; 11 wins read back as 11.0.
    platform::PutDouble(bytes, 60, leaders.front().won);
    platform::PutText(bytes, 76, 35, leaders.front().playerBbs);
  }
  return {bytes.begin(), bytes.end()};
}

std::string TenBestText(const std::vector<Standing>& leaders, const std::string& leagueCode) {
  std::vector<std::string> lines = {
      Centred("Zorvik Slambo League " + leagueCode + ": The Ten Best"),
      Centred("Most games won this month; ties go to the better winning percentage"),
      "",
      Row("No.", "Player Name", "BBS Name", "Won", "Lost", "PCT"),
  };
  for (size_t i = 0; i < leaders.size(); ++i) {
    const Standing& player = leaders[i];
    lines.push_back(Row(std::to_string(i + 1) + ".", player.playerName, player.playerBbs, std::to_string(player.won),
                        std::to_string(player.lost), PercentText(player)));
  }
  // An empty board still gets the title, rule and header, followed by this line.
  if (leaders.empty()) lines.push_back(Centred("No games won in the league yet."));
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace tovrak::exchange
