// The game's 35 options from the configuration file (after the framework's
// lines), checked and typed once at start-up, with the values start-up
// derives from them. Nothing changes them while the door runs. UseAlias and
// SysopUnlimited act at start-up only, on the player name and the limits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/current_player.h"
#include "formats/config/blackout_slot.h"

namespace tovrak {

struct GameOptions {
  int maxGamesPerDay = 1;                // GamesPerDay, at least 1
  std::string maxGamesText = "1";        // GamesPerDay as written: the game screen shows it
  int carryOverDays = 0;                 // CarryOverDays, 1..27 or 0
  std::optional<std::string> topPlayersAscPath;  // TopPlayersAscPath; none for "NONE"
  std::optional<std::string> topPlayersAnsPath;  // TopPlayersAnsPath; none for "NONE"
  std::optional<std::string> hofAscCopyPath;     // HofAscCopyPath; none for "NONE"
  std::optional<std::string> hofAnsCopyPath;     // HofAnsCopyPath; none for "NONE"
  int32_t idleSeconds = 299;             // InactivityMinutes in seconds, 120..299
  int runMinutes = 0;                    // RunMinutes, after the start-up rules
  bool monthlyReset = true;              // MonthlyReset
  std::array<BlackoutSlot, 5> blackoutPeriods{};  // Blackout1..5
  bool interBbsEnabled = false;          // InterBbsEnabled: the league is on
  bool instructionsDefault = false;      // InstructionsDefault: ENTER alone asks for the instructions
  int topPlayersMax = 32766;             // TopPlayersMax
  int hallOfFameMax = 0;                 // HallOfFameMax: months kept, 0 or less keeps all
  bool messageCenter = false;            // MessageCenter
  bool usageLog = false;                 // UsageLog
  std::string contentRating = "G";       // ContentRating, 1 to 5 characters

  // Derived at start-up.
  std::string playerName;                // the caller's name in the player file: 30 characters
};

// The games the caller may play today, and the number as the screens show it.
inline int DayLimit(const GameOptions& options, const CurrentPlayer& player) {
  return player.carriedDayLimit.value_or(options.maxGamesPerDay);
}
inline std::string DayLimitText(const GameOptions& options, const CurrentPlayer& player) {
  return player.carriedDayLimit ? std::to_string(*player.carriedDayLimit) : options.maxGamesText;
}

// The 35 game lines a local run uses when no configuration file is named.
const std::vector<std::string>& DefaultGameLines();

}  // namespace tovrak
