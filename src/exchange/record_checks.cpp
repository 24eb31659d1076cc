#include "exchange/record_checks.h"

#include <cmath>
#include <set>
#include <vector>
#include <utility>

#include "core/text_util.h"
#include "exchange/bbs_key.h"
#include "exchange/hub_accept.h"
#include "league/standing_record.h"
#include "records/player_records.h"

namespace tovrak::exchange {

namespace {

constexpr int kMostGames = 32767;

std::string CountRefusal(const char* field, int value) {
  if (value >= 0 && value <= kMostGames) return "";
  return std::string(field) + " is " + std::to_string(value) + ", not 0 to " + std::to_string(kMostGames);
}

// Why one standing cannot be taken, or "".
std::string StandingRefusal(const Standing& standing) {
  if (std::string why = CountRefusal("won", standing.won); !why.empty()) return why;
  if (std::string why = CountRefusal("lost", standing.lost); !why.empty()) return why;
  if (!std::isfinite(standing.score) || standing.score < 0.0 || standing.score > 1.0) {
    return "the score is " + std::to_string(standing.score) + ", not 0 to 1";
  }
  return "";
}

// The percentage as the counts make it, written into the record when it differs.
void PutRightPercentage(std::string& record, const Standing& standing) {
  const std::string right = WinPctText(standing.won, standing.lost);
  if (standing.winPct == right) return;
  Standing corrected = standing;
  corrected.winPct = right;
  std::vector<uint8_t> bytes(record.begin(), record.end());
  EncodeStandingInto(corrected, bytes);
  record.assign(bytes.begin(), bytes.end());
}

std::string ScoreToBeatRefusal(const std::string& record) {
  const ScoreToBeat top = DecodeScoreToBeat(RecordBytes(record));
  if (std::isfinite(top.score) && top.score >= 0.0) return "";
  return "record 1's score is " + std::to_string(top.score) + ", not a count of games";
}

}  // namespace

std::string RecordsRefusal(Packet& packet) {
  if (packet.scoreToBeat) {
    if (std::string why = ScoreToBeatRefusal(*packet.scoreToBeat); !why.empty()) return why;
  }
  std::set<std::pair<std::string, std::string>> players;
  for (std::string& record : packet.standings) {
    const Standing standing = DecodeStanding(RecordBytes(record));
    const std::string name = TrimRight(standing.playerName);
    if (std::string why = StandingRefusal(standing); !why.empty()) return "player \"" + name + "\": " + why;
    if (!players.emplace(ToUpper(name), BbsKey(standing.playerBbs)).second) {
      return "player \"" + name + "\" of \"" + TrimRight(standing.playerBbs) + "\" is listed twice";
    }
    PutRightPercentage(record, standing);
  }
  return "";
}

}  // namespace tovrak::exchange
