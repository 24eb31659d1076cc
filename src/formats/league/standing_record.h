// The records of the league's standings file TOVRAK.ISC: 251 bytes each,
// blank-padded text, little-endian 16-bit counts and IEEE doubles. Record 1
// names the score to beat; every further record is one player of one BBS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/records/player_record.h"

namespace tovrak {

inline constexpr size_t kStandingRecordLength = 251;
inline constexpr const char* kStandingsFileName = "TOVRAK.ISC";
inline constexpr const char* kTenBestFileName = "TOVRAK.T10";
// Fault place of the standings file.
inline constexpr int kPlaceStandings = 500;

struct ScoreToBeat {
  std::string holderName;     // 25
  double score = 0.0;
  std::string holderBbs;      // 35
  std::string league = "00";  // 2
};

// The fields of a standing record the door reads or writes; the rest of the
// record is the league's and is kept as it is.
struct Standing {
  std::string playerBbs;            // 35
  std::string playerName;           // 25
  double score = 0.0;
  std::string gameId = "TOVRAK0 ";  // 8
  std::string lastOn;               // 5: mm-dd
  std::string status;               // 1
  std::string location;             // 3
  std::string monthGames;           // 5: right-aligned
  int won = 0;
  int lost = 0;
  std::string winPct;               // 5, as stored
};

// Record 1 of a new file: the placeholder holder, league "00", zeros elsewhere.
std::vector<uint8_t> NewScoreToBeatRecord();
ScoreToBeat DecodeScoreToBeat(std::span<const uint8_t> bytes);

Standing DecodeStanding(std::span<const uint8_t> bytes);
// Writes the fields of `standing` into an existing record, the rest kept.
void EncodeStandingInto(const Standing& standing, std::span<uint8_t> bytes);

// Sets in an existing standing record what a sync refreshes from the player
// file: BBS, counts, percentage, last-on date, status and month's games.
void UpdateStanding(std::span<uint8_t> bytes, const PlayerRecord& player, const std::string& bbsName);
// A new standing record for a local player, under his league name.
std::vector<uint8_t> NewStanding(const PlayerRecord& player, const std::string& bbsName);

}  // namespace tovrak
