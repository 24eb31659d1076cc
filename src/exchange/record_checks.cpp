/*
 * Checks a received packet's records before they are taken. Record 1's score must be finite and
 * non-negative. Each standing needs counts from 0 to 32767 and a score from 0 to 1, and a BBS's
 * players must come in one run with no name twice. RecordsRefusal stops at the first refusal, and
 * standings before it may already have had their percentage rewritten. StandingsChecker carries
 * state between calls, so one instance serves one packet's standings in order.
 */
#include "exchange/record_checks.h"

#include <cmath>
#include <set>
#include <vector>
#include <utility>

#include "core/format_win_pct.h"
#include "core/text_util.h"
#include "core/league_name.h"
#include "exchange/hub_accept.h"
#include "formats/league/standing_record.h"

namespace tovrak::exchange {

namespace {

// The inclusive upper bound for won and lost.
constexpr int kMostGames = 32767;

std::string CountRefusal(const char* field, int value) {
  if (value >= 0 && value <= kMostGames) return "";
  return std::string(field) + " is " + std::to_string(value) + ", not 0 to " + std::to_string(kMostGames);
}

// Why one standing cannot be taken, or "".
std::string StandingRefusal(const Standing& standing) {
  if (std::string why = CountRefusal("won", standing.won); !why.empty()) return why;
  if (std::string why = CountRefusal("lost", standing.lost); !why.empty()) return why;
  // isfinite comes first because NaN compares false with both bounds and would pass the range test
  // on its own.
  if (!std::isfinite(standing.score) || standing.score < 0.0 || standing.score > 1.0) {
    return "the score is " + std::to_string(standing.score) + ", not 0 to 1";
  }
  return "";
}

}  // namespace

std::string WithRightPercentage(std::string_view record) {
  const Standing standing = DecodeStanding(RecordBytes(record));
  const std::string right = WinPctText(standing.won, standing.lost);
  // An unchanged record is returned as it was. Otherwise only the percentage is encoded onto a
  // copy of the original bytes.
  if (standing.winPct == right) return std::string(record);
  Standing corrected = standing;
  corrected.winPct = right;
  std::vector<uint8_t> bytes(record.begin(), record.end());
  EncodeStandingInto(corrected, bytes);
  return {bytes.begin(), bytes.end()};
}

std::string ScoreToBeatRefusal(std::string_view record) {
  const ScoreToBeat top = DecodeScoreToBeat(RecordBytes(record));
  // Unlike a standing's score, this one has no upper bound.
  if (std::isfinite(top.score) && top.score >= 0.0) return "";
  return "record 1's score is " + std::to_string(top.score) + ", not a count of games";
}

std::string StandingsChecker::Check(std::string_view record) {
  const Standing standing = DecodeStanding(RecordBytes(record));
  // Trailing spaces are dropped, both for the messages and for the duplicate test.
  const std::string name = TrimRight(standing.playerName);
  if (std::string why = StandingRefusal(standing); !why.empty()) return "player \"" + name + "\": " + why;
  const std::string bbs = BbsKey(standing.playerBbs);
  // A change of BBS closes the previous one into done_, and meeting a closed BBS again means its
  // players were split. For example, Batter Up, then the member BBS, then Batter Up again: the
  // third record is refused.
  if (bbs != bbs_) {
    if (!bbs_.empty()) done_.insert(bbs_);
    if (done_.contains(bbs)) return "the players of \"" + TrimRight(standing.playerBbs) + "\" are not together";
    bbs_ = bbs;
    names_.clear();
  }
  // Names are compared upper-cased, so "Sam" repeats "SAM".
  if (!names_.insert(ToUpper(name)).second) {
    return "player \"" + name + "\" of \"" + TrimRight(standing.playerBbs) + "\" is listed twice";
  }
  return "";
}

std::string RecordsRefusal(Packet& packet) {
  if (packet.scoreToBeat) {
    if (std::string why = ScoreToBeatRefusal(*packet.scoreToBeat); !why.empty()) return why;
  }
  StandingsChecker checker;
  for (std::string& record : packet.standings) {
    if (std::string why = checker.Check(record); !why.empty()) return why;
    // Only a record that passed is corrected, and only in standings; record 1 is never rewritten.
    record = WithRightPercentage(record);
  }
  return "";
}

}  // namespace tovrak::exchange
