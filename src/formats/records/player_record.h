// One record of the player file TOVRAK.USR: 142 bytes, blank-padded text,
// little-endian 16-bit counts and an IEEE double, no header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tovrak {

inline constexpr size_t kPlayerRecordLength = 142;
inline constexpr const char* kPlayerFileName = "TOVRAK.USR";

struct PlayerRecord {
  std::string createdMonth = "01";  // mm: the month the record was made (record 1: the file's month)
  std::string playerName;           // 30: in capitals
  double hallNumber = 0.0;          // shown in the Hall of Fame line; never changed here
  int gamesWon = 0;
  int gamesLost = 0;
  std::string winPct = "0.000";     // 5
  int monthGames = 0;               // games started this month
  std::string lastOnDate;           // 8: mm-dd-yy of the last admitted game
  int todayGames = 0;               // games started on lastOnDate
  std::string ansiFlag = "Y";       // 1: "Y" or "N"
  std::array<uint8_t, 80> reserved = Blanks();  // kept as read

  static std::array<uint8_t, 80> Blanks() {
    std::array<uint8_t, 80> blanks{};
    blanks.fill(' ');
    return blanks;
  }
};

// The record's 142 bytes: texts padded with blanks or cut, counts held
// within the 16-bit range.
std::vector<uint8_t> EncodePlayerRecord(const PlayerRecord& record);
// A record from its 142 bytes (fault 63 for another length).
PlayerRecord DecodePlayerRecord(std::span<const uint8_t> bytes);

// A record as the door writes one: its month 01 to 12, its last-on date of the
// form mm-dd-yy, no count below 0 and a name without control characters.
// Anything else is damage (random bytes, another program's file) that the
// door never lists, matches or closes the month on.
bool IsSoundPlayerRecord(const PlayerRecord& record);

}  // namespace tovrak
