// The game's 35 options from the configuration file (after the framework's
// lines), as checked at start-up, and the values start-up derives from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tovrak {

struct GameOptions {
  std::string maxGamesText = "1";        // GamesPerDay as written
  int maxGamesPerDay = 1;                // GamesPerDay, at least 1
  int carryOverDays = 0;                 // CarryOverDays, 1..27 or 0
  std::string topPlayersAscPath = "NONE";  // TopPlayersAscPath
  std::string topPlayersAnsPath = "NONE";  // TopPlayersAnsPath
  std::string hofAscCopyPath = "NONE";   // HofAscCopyPath
  std::string hofAnsCopyPath = "NONE";   // HofAnsCopyPath
  int32_t idleSeconds = 299;             // InactivityMinutes in seconds, 120..299
  int runMinutes = 0;                    // RunMinutes, after the start-up rules
  std::string sysopUnlimited = "N";      // SysopUnlimited
  std::string monthlyReset = "Y";        // MonthlyReset: "Y" or "N"
  std::array<std::string, 5> blackoutPeriods{};  // Blackout1..5, "hhmm/hhmm"
  int interBbsEnabled = 0;               // InterBbsEnabled: nonzero = league on
  std::string instructionsDefault = "N"; // InstructionsDefault: "Y" or "N"
  int topPlayersMax = 32766;             // TopPlayersMax
  std::string hallOfFameMax = "0";       // HallOfFameMax, taken as a number where used
  std::string useAlias = "N";            // UseAlias: "Y" or "N"
  std::string messageCenter = "N";       // MessageCenter: "Y" or "N"
  std::string usageLog = "N";            // UsageLog, compared upper-cased with "Y"
  std::string contentRating = "G";       // ContentRating, 1 to 5 characters

  // Derived at start-up.
  std::string playerName;                // the caller's name in the player file: 30 characters
  int runStartMinute = 0;                // the minute of the day the run started
};

// The 35 game lines a local run uses when no configuration file is named.
const std::vector<std::string>& DefaultGameLines();

}  // namespace tovrak
