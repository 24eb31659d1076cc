// The game's 35 option lines, G1 to G35 (after the framework's lines of the
// configuration file, which is read by position): one row per line. The
// table drives the reading of the lines (ranges and defaults), the lines a
// local run uses without a configuration file, and the explanation file the
// set-up writes beside the configuration.
#pragma once

#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tovrak {

// How a line is read.
enum class OptionType {
  kReserved,  // read and not used
  kNumber,    // the number at the start of the line
  kMinutes,   // a number of minutes, kept in seconds; its default is in seconds
  kYesNo,     // Y or N in any case; only the letter that is not the default counts as itself
  kPath,      // a file's path, or NONE (in any case, or a blank line) for none
  kText,      // the text as written, of low to high characters
  kBlackout,  // hhmm/hhmm on the 24-hour clock; XXXX/YYYY (or a blank line) for none
};

inline constexpr int kNoLow = std::numeric_limits<int>::min();
inline constexpr int kNoHigh = std::numeric_limits<int>::max();

struct GameOptionRow {
  int line;               // G1 is 1
  std::string_view name;  // as the sysop knows it
  OptionType type;
  std::string_view fallback;  // the default: what a blank line, or a value out of range, reads as
  int low, high;              // the numbers taken (a text's length), both included
  std::string_view builtIn;   // the line of a local run without a configuration file
  std::string_view meaning;
};

inline constexpr std::array<GameOptionRow, 35> kGameOptions = {{
    {1, "reserved", OptionType::kReserved, "", kNoLow, kNoHigh, "", "read and not used"},
    {2, "GamesPerDay", OptionType::kNumber, "1", 1, kNoHigh, "3", "games a player may play a day"},
    {3, "CarryOverDays", OptionType::kNumber, "0", 1, 27, "0", "days of unplayed games carried over (0: none)"},
    {4, "TopPlayersAscPath", OptionType::kPath, "NONE", kNoLow, kNoHigh, "NONE", "the plain top-players bulletin"},
    {5, "TopPlayersAnsPath", OptionType::kPath, "NONE", kNoLow, kNoHigh, "NONE", "the ANSI top-players bulletin"},
    {6, "HofAscCopyPath", OptionType::kPath, "NONE", kNoLow, kNoHigh, "NONE", "where the plain Hall of Fame is copied"},
    {7, "HofAnsCopyPath", OptionType::kPath, "NONE", kNoLow, kNoHigh, "NONE", "where the ANSI Hall of Fame is copied"},
    {8, "reserved", OptionType::kReserved, "", kNoLow, kNoHigh, "", "read and not used"},
    {9, "InactivityMinutes", OptionType::kMinutes, "299 seconds", 2, 4, "4", "keyboard time-out at the game's prompts"},
    {10, "RunMinutes", OptionType::kNumber, "0", 1, 60, "0",
     "minutes a caller may stay (0, or a caller with security level 0: the caller's time left)"},
    {11, "SysopUnlimited", OptionType::kYesNo, "N", kNoLow, kNoHigh, "Y", "Y: no game or time limit for the sysop"},
    {12, "MonthlyReset", OptionType::kYesNo, "Y", kNoLow, kNoHigh, "Y",
     "N switches off the monthly reset and the carry-over"},
    {13, "reserved", OptionType::kReserved, "", kNoLow, kNoHigh, "", "read and not used"},
    {14, "reserved", OptionType::kReserved, "", kNoLow, kNoHigh, "", "read and not used"},
    {15, "reserved", OptionType::kReserved, "", kNoLow, kNoHigh, "", "read and not used"},
    {16, "reserved", OptionType::kReserved, "", kNoLow, kNoHigh, "", "read and not used"},
    {17, "reserved", OptionType::kReserved, "", kNoLow, kNoHigh, "", "read and not used"},
    {18, "reserved", OptionType::kReserved, "", kNoLow, kNoHigh, "", "read and not used"},
    {19, "reserved", OptionType::kReserved, "", kNoLow, kNoHigh, "", "read and not used"},
    {20, "reserved", OptionType::kReserved, "", kNoLow, kNoHigh, "", "read and not used"},
    {21, "reserved", OptionType::kReserved, "", kNoLow, kNoHigh, "", "read and not used"},
    {22, "reserved", OptionType::kReserved, "", kNoLow, kNoHigh, "", "read and not used"},
    {23, "Blackout1", OptionType::kBlackout, "XXXX/YYYY", kNoLow, kNoHigh, "XXXX/YYYY",
     "a time of day the door is closed"},
    {24, "Blackout2", OptionType::kBlackout, "XXXX/YYYY", kNoLow, kNoHigh, "XXXX/YYYY",
     "a time of day the door is closed"},
    {25, "Blackout3", OptionType::kBlackout, "XXXX/YYYY", kNoLow, kNoHigh, "XXXX/YYYY",
     "a time of day the door is closed"},
    {26, "Blackout4", OptionType::kBlackout, "XXXX/YYYY", kNoLow, kNoHigh, "XXXX/YYYY",
     "a time of day the door is closed"},
    {27, "Blackout5", OptionType::kBlackout, "XXXX/YYYY", kNoLow, kNoHigh, "XXXX/YYYY",
     "a time of day the door is closed"},
    {28, "InterBbsEnabled", OptionType::kNumber, "0", kNoLow, kNoHigh, "0", "nonzero: the inter-BBS league is on"},
    {29, "InstructionsDefault", OptionType::kYesNo, "N", kNoLow, kNoHigh, "N",
     "Y: ENTER at \"Want Instructions?\" means yes"},
    {30, "TopPlayersMax", OptionType::kNumber, "0", kNoLow, kNoHigh, "10",
     "most entries in the top-players list (0: all)"},
    {31, "HallOfFameMax", OptionType::kNumber, "0", kNoLow, kNoHigh, "10",
     "months kept in the Hall of Fame (0 or less: all)"},
    {32, "UseAlias", OptionType::kYesNo, "N", kNoLow, kNoHigh, "N",
     "Y: players are known by their DOOR.SYS or DOOR32.SYS alias"},
    {33, "MessageCenter", OptionType::kYesNo, "N", kNoLow, kNoHigh, "Y", "Y: the message center is on"},
    {34, "UsageLog", OptionType::kYesNo, "N", kNoLow, kNoHigh, "N", "Y: the usage log is kept"},
    {35, "ContentRating", OptionType::kText, "G", 1, 5, "G", "the rating shown on the title screen"},
}};

// The row of the option called `name`; a name the table does not hold does not compile.
consteval const GameOptionRow& GameOption(std::string_view name) {
  for (const GameOptionRow& row : kGameOptions) {
    if (row.name == name) return row;
  }
  throw std::logic_error("no game option of that name");
}

// The range as the sysop reads it ("1 to 27", "at least 1", "1 to 5
// characters"); empty for a line that takes any value of its type.
std::string RangeText(const GameOptionRow& row);

// The explanation of a configuration whose game lines start after
// `frameworkLines`: a few lines on the file, then one line per option,
// "line N: Name — meaning (type, default, range)".
std::string ExplainGameLines(int frameworkLines);

}  // namespace tovrak
