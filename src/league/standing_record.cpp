/*
 * Lays out and converts the league's fixed-length standings records. Record 1 holds the score to
 * beat, and each later record holds one player at one BBS. The decoders and the updater check the
 * span's length before touching any field. NewStanding builds a player's record once and then
 * hands it to UpdateStanding. On later syncs, UpdateStanding rewrites only the door's own fields,
 * so the score, location, name and game id stay as the league's exchange left them.
 */
#include "league/standing_record.h"


#include "platform/fault.h"
#include "platform/record_image.h"
#include "core/numeric_value.h"

namespace tovrak {

namespace {

struct Top {
  // Field starts in record 1: the holder takes 25 characters, the score 8 bytes read as a double,
  // and the holder's BBS 35.
  static constexpr size_t kLeague = 22, kHolder = 24, kScore = 60, kHolderBbs = 76;
};

struct Entry {
  // Field starts in each player record, each field running up to the next; for example, the name
  // spans 35 to 59, and won and lost are 2-byte words at 90 and 92.
  static constexpr size_t kBbs = 0, kName = 35, kScore = 60, kGameId = 68, kLastOn = 76, kStatus = 81,
                          kLocation = 82, kMonthGames = 85, kWon = 90, kLost = 92, kPct = 94, kReserved = 99;
};

void CheckLength(std::span<const uint8_t> bytes) {
  if (bytes.size() != kStandingRecordLength) {
    throw platform::Fault(platform::kFaultBadRecordNumber, 0,
                          "a standings record of " + std::to_string(bytes.size()) + " bytes");
  }
}

// The month's games as text right-aligned in the field's 5 characters.
std::string MonthGamesText(int games) {
  std::string text = std::to_string(games);
  // Games of 12 become "   12"; a count of six or more digits is left whole here.
  if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
  return text;
}

}  // namespace

std::vector<uint8_t> NewScoreToBeatRecord() {
  std::vector<uint8_t> bytes(kStandingRecordLength, 0);
  platform::PutText(bytes, Top::kLeague, 2, "00");
  // The text is longer than the 25-character field; decoded, the holder reads "No Prior
  // Score-To-Beat As".
  platform::PutText(bytes, Top::kHolder, 25, "No Prior Score-To-Beat As Yet");
  platform::PutText(bytes, Top::kHolderBbs, 35, "");
  return bytes;
}

ScoreToBeat DecodeScoreToBeat(std::span<const uint8_t> bytes) {
  CheckLength(bytes);
  return {platform::TextAt(bytes, Top::kHolder, 25), platform::DoubleAt(bytes, Top::kScore),
          platform::TextAt(bytes, Top::kHolderBbs, 35)};
}

Standing DecodeStanding(std::span<const uint8_t> bytes) {
  CheckLength(bytes);
  Standing standing;
  standing.playerBbs = platform::TextAt(bytes, Entry::kBbs, 35);
  standing.playerName = platform::TextAt(bytes, Entry::kName, 25);
  standing.score = platform::DoubleAt(bytes, Entry::kScore);
  standing.lastOn = platform::TextAt(bytes, Entry::kLastOn, 5);
  standing.location = platform::TextAt(bytes, Entry::kLocation, 3);
  standing.won = platform::WordAt(bytes, Entry::kWon);
  standing.lost = platform::WordAt(bytes, Entry::kLost);
  standing.winPct = platform::TextAt(bytes, Entry::kPct, 5);
  return standing;
}

void UpdateStanding(std::span<uint8_t> bytes, const PlayerRecord& player, const std::string& bbsName) {
  CheckLength(bytes);
  platform::PutText(bytes, Entry::kBbs, 35, bbsName);
  // Only the date's first 5 characters are stored, so "03-15-26" becomes "03-15".
  platform::PutText(bytes, Entry::kLastOn, 5, player.lastOnDate.substr(0, 5));
  platform::PutText(bytes, Entry::kStatus, 1, " ");
  platform::PutText(bytes, Entry::kMonthGames, 5, MonthGamesText(player.monthGames));
  platform::PutWord(bytes, Entry::kWon, ClampTo16(player.gamesWon));
  platform::PutWord(bytes, Entry::kLost, ClampTo16(player.gamesLost));
  platform::PutText(bytes, Entry::kPct, 5, player.winPct);
}

// The score stays 0 and the bytes past the door's fields blank: the door
// neither writes nor reads them.
std::vector<uint8_t> NewStanding(const PlayerRecord& player, const std::string& bbsName) {
  std::vector<uint8_t> bytes(kStandingRecordLength, ' ');
  // Eight blank bytes would not decode as 0, so the score's bytes are zeroed.
  for (size_t i = 0; i < 8; ++i) bytes[Entry::kScore + i] = 0;
  platform::PutText(bytes, Entry::kName, 25, player.playerName);
  platform::PutText(bytes, Entry::kGameId, 8, "TOVRAK0 ");
  platform::PutText(bytes, Entry::kLocation, 3, "   ");
  platform::PutText(bytes, Entry::kReserved, 32, "");
  // Sets the BBS, date, status, month's games, won, lost and percentage, the same fields each
  // later sync rewrites in place.
  UpdateStanding(bytes, player, bbsName);
  return bytes;
}

}  // namespace tovrak
