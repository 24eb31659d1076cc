// The league's leaders as the hub ranks them: most games won (the month's,
// as the players' files count them), ties to the better winning percentage
// (won out of won and lost), then by name. The leader holds the score to beat,
// whose score is his games won; the first ten make the ten-best list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/league/standing_record.h"

namespace tovrak::exchange {

// The players who have won at least one game, the best `count` of them in
// order (fewer when fewer have), from 251-byte standing records offered one
// at a time: it holds a few times `count` players, whatever the league's size.
class LeaderBoard {
 public:
  explicit LeaderBoard(size_t count) : count_(count) {}
  void Offer(std::string_view record);
  std::vector<Standing> Leaders();

 private:
  void Trim();
  size_t count_;
  std::vector<Standing> players_;
};

// The same for records at hand.
std::vector<Standing> Leaders(const std::vector<const std::string*>& records, size_t count);

// Record 1 of the league file: the first leader, or the placeholder of a new
// file when there is none; `leagueCode` in its league field.
std::string ScoreToBeatRecord(const std::vector<Standing>& leaders, const std::string& leagueCode);

// TOVRAK.T10: a title, the rule, a column header and one line per leader,
// each line at most 79 columns, CR LF line ends.
std::string TenBestText(const std::vector<Standing>& leaders, const std::string& leagueCode);

}  // namespace tovrak::exchange
