/*
 * Maps standings records to and from their fields through two fixed layouts. Record 1 uses a
 * zero-filled layout for the score to beat, and later records use a blank-filled layout for player
 * entries. An update decodes a record, overwrites only the fields taken from the player file, and
 * encodes them back into the same bytes. Bytes outside the layout and the league's own fields
 * therefore stay as they were. NewStanding starts a blank entry under the league name and then
 * runs the same update, so new and refreshed records agree.
 */
#include "formats/league/standing_record.h"

#include "core/league_name.h"
#include "core/record_layout.h"

namespace tovrak {

namespace {

// Record 1; zeros outside its fields.
constexpr RecordLayout kTopLayout{"standings record", kStandingRecordLength, 0,
                                  TextField{&ScoreToBeat::league, 22, 2},
                                  TextField{&ScoreToBeat::holderName, 24, 25},
                                  DoubleField{&ScoreToBeat::score, 60},
                                  TextField{&ScoreToBeat::holderBbs, 76, 35}};
// The check runs at compile time, so a field that reaches past the 251 bytes stops the build.
static_assert(kTopLayout.FieldsFit());

// Records 2 on; blanks outside their fields (the league's reserved 32 bytes
// at 99 among them).
constexpr RecordLayout kEntryLayout{"standings record", kStandingRecordLength, ' ',
                                    TextField{&Standing::playerBbs, 0, 35},
                                    TextField{&Standing::playerName, 35, 25},
                                    DoubleField{&Standing::score, 60},
                                    TextField{&Standing::gameId, 68, 8},
                                    TextField{&Standing::lastOn, 76, 5},
                                    TextField{&Standing::status, 81, 1},
                                    TextField{&Standing::location, 82, 3},
                                    TextField{&Standing::monthGames, 85, 5},
                                    WordField{&Standing::won, 90},
                                    WordField{&Standing::lost, 92},
                                    TextField{&Standing::winPct, 94, 5}};
static_assert(kEntryLayout.FieldsFit());

// The month's games as text right-aligned in the field's 5 characters.
std::string MonthGamesText(int games) {
  std::string text = std::to_string(games);
  // For example, 17 becomes "   17". Five digits or more get no padding.
  if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
  return text;
}

}  // namespace

std::vector<uint8_t> NewScoreToBeatRecord() {
  // The 29-character placeholder is cut to its 25-byte field, so it reads back as "No Prior
  // Score-To-Beat As".
  return kTopLayout.Encode({.holderName = "No Prior Score-To-Beat As Yet"});
}

ScoreToBeat DecodeScoreToBeat(std::span<const uint8_t> bytes) { return kTopLayout.Decode(bytes); }

Standing DecodeStanding(std::span<const uint8_t> bytes) { return kEntryLayout.Decode(bytes); }

void EncodeStandingInto(const Standing& standing, std::span<uint8_t> bytes) { kEntryLayout.EncodeInto(standing, bytes); }

// The league's fields (name, score, game id, location) are written back as
// they were read.
void UpdateStanding(std::span<uint8_t> bytes, const PlayerRecord& player, const std::string& bbsName) {
  // Decoding first carries the score, game id and location through unchanged, because they go back
  // out exactly as they were read.
  Standing standing = kEntryLayout.Decode(bytes);
  standing.playerBbs = bbsName;
  // The player's date is mm-dd-yy, so "03-14-26" is stored as "03-14".
  standing.lastOn = player.lastOnDate.substr(0, 5);
  standing.status = " ";
  standing.monthGames = MonthGamesText(player.monthGames);
  standing.won = player.gamesWon;
  standing.lost = player.gamesLost;
  standing.winPct = player.winPct;
  kEntryLayout.EncodeInto(standing, bytes);
}

// The score stays 0: the door neither writes nor reads it.
std::vector<uint8_t> NewStanding(const PlayerRecord& player, const std::string& bbsName) {
  // Only the name is set here. Score 0, game id "TOVRAK0 " and a blank location come from the
  // Standing defaults, and UpdateStanding fills in the rest.
  std::vector<uint8_t> bytes = kEntryLayout.Encode({.playerName = LeagueName(player.playerName)});
  UpdateStanding(bytes, player, bbsName);
  return bytes;
}

}  // namespace tovrak
