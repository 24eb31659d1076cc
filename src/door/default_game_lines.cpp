#include "door/game_options.h"

namespace tovrak {

const std::vector<std::string>& DefaultGameLines() {
  static const std::vector<std::string> kLines = {
      "",           // G1 reserved
      "3",          // GamesPerDay
      "0",          // CarryOverDays
      "NONE",       // TopPlayersAscPath
      "NONE",       // TopPlayersAnsPath
      "NONE",       // HofAscCopyPath
      "NONE",       // HofAnsCopyPath
      "",           // G8 reserved
      "4",          // InactivityMinutes
      "0",          // RunMinutes: the caller's time left
      "Y",          // SysopUnlimited
      "Y",          // MonthlyReset
      "", "", "", "", "", "", "", "", "", "",  // G13..G22 reserved
      "XXXX/YYYY",  // Blackout1
      "XXXX/YYYY",  // Blackout2
      "XXXX/YYYY",  // Blackout3
      "XXXX/YYYY",  // Blackout4
      "XXXX/YYYY",  // Blackout5
      "0",          // InterBbsEnabled
      "N",          // InstructionsDefault
      "10",         // TopPlayersMax
      "10",         // HallOfFameMax
      "N",          // UseAlias
      "Y",          // MessageCenter
      "N",          // UsageLog
      "G",          // ContentRating
  };
  return kLines;
}

}  // namespace tovrak
